#pragma once
// The texts tessar-cli writes for people to read. Each is marked for the translators' template
// where it stands, QT_TRANSLATE_NOOP("tessar-cli", ...) (QT_TRANSLATE_N_NOOP for a count), and
// looked up when written: the installed translation, else the English as it stands. The parts
// (%1 to %9) go in as the bytes given, so that a file name reaches the terminal as it was named.

#include <QString>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/user_text.h"

namespace tessar {

// The text, in UTF-8, with its parts in place.
std::string cliText(std::string_view text, std::vector<MessagePart> parts = {});
// The text as Qt's, for the command line parser's help.
QString cliQText(std::string_view text);
// A count with its noun, marked "%n card(s)": "1 card", "2 cards" in English.
std::string cliCount(const char* text, std::uint64_t n);
// The text of a caught error: a core error's message translated, with its parts as bytes.
std::string cliError(const std::exception& error);

}  // namespace tessar
