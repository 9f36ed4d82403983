#pragma once
// The edge where a text of the core (core/user_text.h) becomes the text a window shows: its
// translation when one is installed, else the English.

#include <QString>
#include <string_view>

#include "core/user_text.h"
#include "platform/text/text_codec.h"

namespace tessar {

// A fixed text marked with userText.
QString translatedText(std::string_view english);
// A text with parts: the translation of its fixed text with each %N replaced, in one pass, by
// its part made text with `decode` (card texts by default; file names have their own).
QString translatedText(const UserMessage& message, QString (*decode)(std::string_view) = toDisplay);

}  // namespace tessar
