/*
 * Pairs message templates with their arguments for both deck count texts, leaving %1 and %2
 * unfilled here.
 */
#include "core/deck/deck_caption.h"

#include <string>

namespace tessar {

DeckCaptionText DeckCaption(std::size_t count, bool modified, std::string_view deckName) {
    const std::string n = std::to_string(count);
    // An empty name on an unmodified deck still picks the longer template, with an empty %2.
    UserMessage caption =
        modified ? UserMessage{userText("core", "Deck Creator. Total cards in the list: %1"), {n}}
                 : UserMessage{userText("core",
                                        "Deck Creator. Total cards in the list: %1. "
                                        "Deck name: %2"),
                               {n, MessagePart::fileName(std::string(deckName))}};
    // The count text n is needed again here, so the caption above must not move from it.
    return {std::move(caption), UserMessage{userText("core", "%1 cards"), {n}}};
}

}  // namespace tessar
