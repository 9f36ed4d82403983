#pragma once
// How a card is written as one line of text by the command-line dump: its icon, field count,
// name and fields separated by tabs, with the bytes that would break the line escaped.

#include <string>
#include <string_view>

#include "core/catalogue/card.h"

namespace tessar {

// Backslash, tab, CR and LF become \\, \t, \r and \n; every other byte stays as it is.
std::string escapeDumpValue(std::string_view value);

// EditionIcon, field count, name, then each field, separated by tabs; no line end. The texts are
// UTF-8, or with `storedBytes` in their file's own encoding (a Windows-1252 file's bytes).
std::string dumpLine(const Card& card, bool storedBytes = false);

}  // namespace tessar
