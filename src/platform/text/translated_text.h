#pragma once
// The edge where a text of the core (core/user_text.h) becomes the text a window shows: its
// translation when one is installed, else the English.

#include <QString>
#include <exception>
#include <string_view>

#include "core/user_text.h"
#include "platform/text/text_codec.h"

namespace tessar {

// A fixed text marked with userText.
QString translatedText(std::string_view english);
// A text with parts: the translation of its fixed text with each %N replaced, in one pass, by
// its part: a text made Qt's with `decode` (card texts by default), a file name as file names
// are, a message translated in turn.
QString translatedText(const UserMessage& message, QString (*decode)(std::string_view) = toDisplay);

// What an error box shows: the message translated, with a card's text on one line.
QString errorText(const UserMessage& message);
// The same for a caught error (core/user_error.h); any other error's own text as it stands.
QString errorText(const std::exception& error);

}  // namespace tessar
