#pragma once
// The one edge between card texts (UTF-8, lines split by a lone CR) and Qt's text.

#include <QString>
#include <string>
#include <string_view>

namespace tessar {

// Card text for a label: each CR between lines becomes a line break.
QString toDisplay(std::string_view text);
// Card text for a one-line cell: each CR becomes a blank.
QString toDisplayLine(std::string_view text);
// Typed or shown text back to card text, for matching; the inverse of toDisplay.
std::string fromDisplay(const QString& text);

}  // namespace tessar
