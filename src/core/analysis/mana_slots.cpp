/*
 * Places each card in a mana list by the value of its cost, then turns list sizes into
 * percentages. ManaSlotOf reduces the cost text to one number or a negative marker, layOutMana
 * maps that to a list index, and slotPercent runs only after the whole deck is placed, because it
 * needs the final total.
 */
#include "core/analysis/mana_slots.h"

#include "core/catalogue/card_field.h"
#include "core/catalogue/text.h"

namespace tessar {

ConversionError::ConversionError(char c)
    : UserError({userText("core", "'%1' is not a valid integer value"), {std::string(1, c)}}) {}

int ManaSlotOf(std::string_view cost) {
    const std::string_view text = trimControls(cost);
    int tag = 0;
    if (containsFolded(text, "land")) tag = kSlotNoCost;
    // Comes second so that X wins over land when a text holds both.
    if (containsFolded(text, "x")) tag = kSlotX;

    int total = 0;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < ':' && c != '/') {
            if (c < '0' || c > '9') throw ConversionError(c);
            // Digits count one by one: "2WW" gives 4, but "10" gives 1, not ten.
            total += c - '0';
        } else {
            // The slash lands here too and adds 1, so "W/U" totals 3.
            ++total;
        }
    }
    if (total == 0) return kSlotNoCost;
    return tag != 0 ? tag : total;
}

long long slotPercent(std::size_t count, std::size_t total) {
    const auto scaled = static_cast<unsigned long long>(count) * 100;
    auto whole = static_cast<long long>(scaled / total);
    const unsigned long long twiceRest = (scaled % total) * 2;
    // Of 8 cards, 1 is 12.5 and stays at the even 12, while 3 are 37.5 and go up to 38.
    if (twiceRest > total || (twiceRest == total && whole % 2 != 0)) ++whole;
    return whole;
}

AnalysisPass layOutMana(const CardList& deck) {
    AnalysisPass pass = emptyPass(kManaCaptions);
    const bool whole =
        visitCards(deck, pass, [](std::size_t position, const Card& card, PartLists& lists) {
            const int slot = ManaSlotOf(card.field(fieldIndex(CardField::ManaCost)));
            std::size_t list = kOverSevenList;
            if (slot == kSlotX) {
                list = kXList;
            } else if (slot == kSlotNoCost) {
                // A card without a cost that is no land enters no list, so it is missing from the
                // percentage total too.
                if (trimControls(card.field(fieldIndex(CardField::TypeClass))) != "Land") return;
                list = kLandsList;
            } else if (slot <= 7) {
                // Slots 1 to 7 become indexes 0 to 6; larger ones keep the default list.
                list = static_cast<std::size_t>(slot - 1);
            }
            lists[list].push_back(position);
        });

    std::size_t total = 0;
    for (const AnalysisList& l : pass.lists) total += l.cards.size();
    // The test for zero also guards the division in slotPercent.
    if (whole && total != 0)
        for (AnalysisList& l : pass.lists)
            l.label = UserMessage{userText("core", "%1%"),
                                  {std::to_string(slotPercent(l.cards.size(), total))}};
    return pass;
}

}  // namespace tessar
