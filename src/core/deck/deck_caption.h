#pragma once
// What the Deck Creator's caption and the main window's deck count say.

#include <cstddef>
#include <string_view>

#include "core/user_text.h"

namespace tessar {

struct DeckCaptionText {
    UserMessage caption;     // the Deck Creator window's title
    UserMessage cardsLabel;  // the main window's "N cards"
};

// The deck name (from its file's name) shows only while the deck is unchanged since its last save
// or load.
DeckCaptionText DeckCaption(std::size_t count, bool modified, std::string_view deckName);

}  // namespace tessar
