/*
 * Splits a cost text into label text and mana slots, each slot keeping the label as it stood when
 * its letter was reached, and computes a slot's left edge from that label's width.
 */
#include "core/catalogue/mana_cost.h"

namespace tessar {

int ManaSymbolOf(char c) {
    switch (c) {
        case 'B':
            return 0;
        case 'U':
            return 1;
        case 'G':
            return 2;
        case 'R':
            return 3;
        case 'W':
            return 4;
        default:
            return kManaBlank;
    }
}

ManaSplit SplitManaCost(std::string_view cost) {
    ManaSplit split;
    for (const char ch : cost) {
        const auto c = static_cast<unsigned char>(ch);
        // X is tested here because it sorts after W: "2XU" gives the label "2 X " and one slot,
        // symbol 1.
        if (c < ':' || c == 'X') {
            split.labelText += ch;
            split.labelText += ' ';
        } else if (c >= ';' && c <= 'W') {
            split.manaSlots.push_back({ManaSymbolOf(static_cast<char>(c)), split.labelText});
        }
    }
    return split;
}

int manaSlotLeft(int labelX, int labelWidthWhenMade, std::size_t slotsBefore) {
    return labelX + labelWidthWhenMade + kManaSlotSpacing * static_cast<int>(slotsBefore);
}

}  // namespace tessar
