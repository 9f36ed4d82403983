/*
 * Sorts a deck into colour lists by the letters of each cost, and works out what a pick in the
 * multicolour list selects and draws. The lists hold deck positions, so pickMulticolour must get
 * the same deck that sortByColour read. The order of kColours ties both together: its index is
 * also the list index.
 */
#include "core/analysis/colour_slots.h"

#include "core/catalogue/card_field.h"
#include "core/catalogue/text.h"

namespace tessar {

namespace {

struct Colour {
    char letter;
    int endX;
    Rgb line;
};

constexpr std::array<Colour, kColourCount> kColours{{
    {'R', 66, {255, 0, 0}},
    {'B', 186, {0, 0, 0}},
    {'W', 306, {255, 255, 255}},
    {'U', 426, {0, 0, 255}},
    {'G', 546, {0, 128, 0}},
}};

std::string_view costOf(const Card& card) {
    return card.field(fieldIndex(CardField::ManaCost));
}

}  // namespace

AnalysisPass sortByColour(const CardList& deck) {
    AnalysisPass pass = emptyPass(kColourCaptions);
    const bool whole =
        visitCards(deck, pass, [](std::size_t position, const Card& card, PartLists& lists) {
            std::array<bool, kColourCount> seen{};
            std::size_t colours = 0;
            for (const char c : costOf(card)) {
                const char upper = upperAscii(c);
                for (std::size_t i = 0; i < kColourCount; ++i) {
                    // The seen flags keep a repeated letter from adding the card twice: "2RrG"
                    // goes once into Red and once into Green, and with two colours into Multicolor
                    // as well.
                    if (upper != kColours[i].letter || seen[i]) continue;
                    seen[i] = true;
                    ++colours;
                    lists[i].push_back(position);
                }
            }
            if (colours >= 2) lists[kMulticolourList].push_back(position);
        });
    for (AnalysisList& l : pass.lists)
        l.label = whole
                      ? UserMessage{userText("core", "%1 cards"), {std::to_string(l.cards.size())}}
                      : UserMessage{};
    return pass;
}

MulticolourPick pickMulticolour(std::string_view name, const AnalysisPass& colours,
                                const CardList& deck) {
    MulticolourPick pick;
    for (std::size_t i = 0; i < kColourCount; ++i) {
        const std::vector<std::size_t>& cards = colours.lists[i].cards;
        for (std::size_t row = 0; row < cards.size(); ++row) {
            // Compares without case, unlike the exact search for the cost below, so a row can be
            // found even when no line is drawn.
            if (!equalFolded(deck.at(cards[row]).name(), name)) continue;
            pick.rows[i] = row;
            break;
        }
    }

    const Card* entry = nullptr;
    // Runs on after a match, so that the last card of that name wins.
    for (std::size_t i = 0; i < deck.count(); ++i)
        if (deck.at(i).name() == name) entry = &deck.at(i);
    if (entry == nullptr) return pick;
    // Neither folds case nor skips repeats: "RRg" gives two red lines and no green one.
    for (const char c : costOf(*entry))
        for (const Colour& colour : kColours)
            if (c == colour.letter) pick.lines.push_back({colour.endX, colour.line});
    return pick;
}

}  // namespace tessar
