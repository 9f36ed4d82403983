#include "core/deck/deck_caption.h"

namespace tessar {

DeckCaptionText DeckCaption(std::size_t count, bool modified, std::string_view deckName) {
    const std::string n = std::to_string(count);
    std::string caption = "Deck Creator. Total cards in the list: " + n;
    if (!modified) caption += ". Deck name: " + std::string(deckName);
    return {caption, n + " cards"};
}

}  // namespace tessar
