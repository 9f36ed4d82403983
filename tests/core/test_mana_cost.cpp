/*
 * Checks how a mana cost is split into label text and symbol slots, and where a slot stands beside
 * its label. A character of the cost extends the label, adds a slot or is dropped. A slot also
 * carries the label text gathered up to that point, so the order of the characters matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "core/catalogue/mana_cost.h"

namespace tessar {
namespace {

using test::PrintTo;

struct ManaCase {
    const char* label;
    std::string cost;
    std::string labelText;
    std::vector<std::pair<int, std::string>> slots;  // symbol, label text before it
};

class SplitManaCostTable : public testing::TestWithParam<ManaCase> {};

TEST_P(SplitManaCostTable, SplitsIntoLabelAndSlots) {
    const ManaCase& c = GetParam();
    const ManaSplit split = SplitManaCost(c.cost);
    EXPECT_EQ(split.labelText, c.labelText);
    // Pairs let one comparison cover the number of slots, their order and both fields.
    std::vector<std::pair<int, std::string>> slots;
    for (const ManaSlot& slot : split.manaSlots)
        slots.emplace_back(slot.symbol, slot.labelTextBefore);
    EXPECT_EQ(slots, c.slots);
}

// Every kept label character is followed by a space, so a space in the cost yields two. B, U, G, R
// and W become 0 to 4. In R1 the slot's text is empty although the label ends up as "1 ".
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitManaCostTable,
    testing::Values(ManaCase{"TwoRed", "2RR", "2 ", {{3, "2 "}, {3, "2 "}}},
                    ManaCase{"XGreen", "XGG", "X ", {{2, "X "}, {2, "X "}}},
                    ManaCase{"WhiteBlue", "1WU", "1 ", {{4, "1 "}, {1, "1 "}}},
                    ManaCase{"BlackFirst", "B3", "3 ", {{0, ""}}}, ManaCase{"Zero", "0", "0 ", {}},
                    ManaCase{"Empty", "", "", {}},
                    ManaCase{"SymbolBeforeDigit", "R1", "1 ", {{3, ""}}},
                    ManaCase{"LowerCaseDropped", "2bb", "2 ", {}},
                    ManaCase{"Punctuation", "(2/3)", "( 2 / 3 ) ", {}},
                    ManaCase{"OtherLetterIsBlank", "A", "", {{kManaBlank, ""}}},
                    ManaCase{"SpaceBetweenSymbols", "B U", "  ", {{0, ""}, {1, "  "}}},
                    // ';' opens the slot range, 'W' closes it, 'X' and ':' lie just outside.
                    ManaCase{"RangeEdges", ";W:X", "X ", {{kManaBlank, ""}, {4, ""}}},
                    ManaCase{"DroppedLetters", "YZ{x", "", {}},
                    ManaCase{"HighBytesDropped", "\x80G\xC9\xFF", "", {{2, ""}}}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(ManaSlotLeft, FollowsTheLabelThirteenPixelsApart) {
    EXPECT_EQ(manaSlotLeft(80, 6, 0), 86);
    // Label start, label width and two slots of 13: 80 + 12 + 26 = 118.
    EXPECT_EQ(manaSlotLeft(80, 12, 2), 118);
}

}  // namespace
}  // namespace tessar
