#include "core/deck/deck_file.h"

#include <algorithm>

#include "core/catalogue/text.h"

namespace tessar {

std::string deckFileText(const CardList& deck) {
    std::string text;
    for (const Card* card : deck) {
        text += card->name();
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> deckFileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        if (lf != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    }
    return lines;
}

std::string DeckNameFromFile(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.size() >= 4) name.remove_suffix(4);
    return std::string(name);
}

CardPtr FindCatalogueCard(std::string_view line, const CardList& lidef) {
    const std::string_view wanted = trimControls(line);
    const auto it = std::find_if(lidef.begin(), lidef.end(), [wanted](const Card* card) {
        const std::string_view name = trimControls(card->name());
        return name.size() == wanted.size() && startsWithFolded(name, wanted);
    });
    return it == lidef.end() ? nullptr : CardPtr(*it);
}

}  // namespace tessar
