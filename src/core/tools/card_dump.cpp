/*
 * Turns a card into one tab-separated line. dumpLine converts each text to the wanted encoding
 * first and then escapes it, so tabs and line ends left in the line are separators only.
 */
#include "core/tools/card_dump.h"

namespace tessar {

std::string escapeDumpValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    // Works byte by byte. UTF-8 stays whole, because the bytes of its multi-byte characters are
    // all 0x80 or above and match no case here.
    for (char c : value) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string dumpLine(const Card& card, bool storedBytes) {
    const bool toWindows1252 = storedBytes && card.fileEncoding() == TextEncoding::Windows1252;
    const auto value = [&](std::string_view text) {
        return escapeDumpValue(toWindows1252 ? utf8ToCp1252(text) : std::string(text));
    };
    std::string line = std::to_string(card.editionIcon());
    line += '\t';
    line += std::to_string(card.fieldCount());
    line += '\t';
    line += value(card.name());
    for (std::size_t i = 0; i < card.fieldCount(); ++i) {
        line += '\t';
        line += value(card.field(i));
    }
    return line;
}

}  // namespace tessar
