#pragma once
// The one edge between card bytes (Windows-1252, lines split by a lone CR) and Qt's text.

#include <QString>
#include <string>
#include <string_view>

namespace tessar {

// Card bytes for a label: each CR between lines becomes a line break.
QString toDisplay(std::string_view bytes);
// Card bytes for a one-line cell: each CR becomes a blank.
QString toDisplayLine(std::string_view bytes);
// Typed or shown text back to card bytes, for matching; the inverse of toDisplay.
std::string fromDisplay(const QString& text);

}  // namespace tessar
