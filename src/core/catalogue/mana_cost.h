#pragma once
// How a Mana Cost splits into the mana label's text and the symbol slots drawn after it, and
// where each slot is placed.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessar {

inline constexpr int kManaBlank = -1;        // a slot that takes its place but shows nothing
inline constexpr int kManaSlotSpacing = 13;  // pixels from one slot to the next

struct ManaSlot {
    int symbol;  // 0 B, 1 U, 2 G, 3 R, 4 W, kManaBlank for any other letter of ';'..'W'
    std::string labelTextBefore;  // the label's text when the slot was made
};

struct ManaSplit {
    std::string labelText;
    std::vector<ManaSlot> manaSlots;  // not "slots": Qt defines that word as a macro
};

// The mana symbol picture of a cost letter: 0 B, 1 U, 2 G, 3 R, 4 W (capitals only), else
// kManaBlank.
int ManaSymbolOf(char c);

// Codes below ':' and 'X' go to the label followed by a space; codes ';' to 'W' make a slot;
// every other byte is dropped.
ManaSplit SplitManaCost(std::string_view cost);

// Left edge of a slot: right of the label as wide as it was when the slot was made, then 13
// pixels for each slot made before it.
int manaSlotLeft(int labelX, int labelWidthWhenMade, std::size_t slotsBefore);

}  // namespace tessar
