#pragma once
// The edge where a text of the core (core/user_text.h) becomes the text a window shows: its
// translation when one is installed, else the English.

#include <QString>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "core/user_text.h"
#include "platform/text/text_codec.h"

namespace tessar {

// A fixed text marked with userText.
QString translatedText(std::string_view english);
// A count's text marked with userCount (or QT_TRANSLATE_N_NOOP in `context`): the
// translation's form for the count, else the English ("%n card(s)": "1 card", "2 cards").
QString translatedCount(const char* context, std::string_view text, std::uint64_t n);
// A text with parts: the translation of its fixed text with each %N replaced, in one pass, by
// its part: a text made Qt's with `decode` (card texts by default), a file name as file names
// are, a message translated in turn.
QString translatedText(const UserMessage& message, QString (*decode)(std::string_view) = toDisplay);

// The message for a terminal, in UTF-8: the parts go in as their bytes, so that a file name
// reaches it as it was named; a message part is translated in turn.
std::string translatedBytes(const UserMessage& message);

// What an error box shows: the message translated, with a card's text on one line.
QString errorText(const UserMessage& message);
// The same for a caught error (core/user_error.h); any other error's own text as it stands.
QString errorText(const std::exception& error);

}  // namespace tessar
