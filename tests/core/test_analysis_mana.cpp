/*
 * Follows a mana cost from its text to a slot, from slot counts to percentages, and finally
 * through a whole deck. The first suites call ManaSlotOf and slotPercent directly, so a wrong rule
 * shows up there on its own. The last one runs layOutMana through expectPass, where the same rules
 * appear as lists and percent labels, and a cost that cannot be converted becomes a recorded stop
 * instead of an exception.
 */
#include <gtest/gtest.h>

#include "analysis_cards.h"
#include "case_name.h"
#include "core/analysis/mana_slots.h"

namespace tessar {
namespace {

using test::PrintTo;

struct SlotCase {
    const char* label;
    std::string cost;
    // Either the sum of the cost, not capped here at the last numbered list, or one of the
    // constants kSlotX and kSlotNoCost.
    int slot;
};

class ManaSlotOfTable : public testing::TestWithParam<SlotCase> {};

TEST_P(ManaSlotOfTable, GivesTheSlotValue) {
    EXPECT_EQ(ManaSlotOf(GetParam().cost), GetParam().slot);
}

// Digits are added singly and other accepted characters count one each: 3RR is 3+1+1 = 5, 15 is
// 1+5 = 6, and R/G is 3 because the slash counts too. An X in either case decides before anything
// else, even in Xland. After that, land in any case or a sum of zero means no cost, so 2lAnD does
// not become 2+4. Only white space at the ends is trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManaSlotOfTable,
    testing::Values(SlotCase{"Digit", "3", 3}, SlotCase{"DigitAndSymbols", "3RR", 5},
                    SlotCase{"DigitsAddedOneByOne", "10", 1}, SlotCase{"Fifteen", "15", 6},
                    SlotCase{"Eight", "8", 8}, SlotCase{"ManySymbols", "4GGGG", 8},
                    SlotCase{"SlashIsOneSymbol", "R/G", 3}, SlotCase{"X", "X", kSlotX},
                    SlotCase{"XAndColour", "XR", kSlotX}, SlotCase{"DigitAndX", "2X", kSlotX},
                    SlotCase{"LowerX", "xG", kSlotX}, SlotCase{"Empty", "", kSlotNoCost},
                    SlotCase{"Zeros", "00", kSlotNoCost}, SlotCase{"Land", "Land", kSlotNoCost},
                    SlotCase{"LandAnyCase", "2lAnD", kSlotNoCost},
                    SlotCase{"XWinsOverLand", "Xland", kSlotX},
                    SlotCase{"TrimmedFirst", " \t2G\r\n", 3},
                    SlotCase{"BracesAndHighBytes", "{\xE9}", 3}),
    [](const auto& p) { return std::string(p.param.label); });

struct BadCostCase {
    const char* label;
    std::string cost;
    // Held as a std::string with its length, so that a NUL inside the message is compared along
    // with what follows it.
    std::string text;
};

class ManaSlotOfFails : public testing::TestWithParam<BadCostCase> {};

TEST_P(ManaSlotOfFails, WithTheConversionError) {
    // The message has to be compared as well as the type, so the error is caught by hand. Without
    // ADD_FAILURE a cost that converts without an error would let the test pass.
    try {
        ManaSlotOf(GetParam().cost);
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message().english(), GetParam().text);
    }
}

// Spaces and tabs are trimmed only at the ends, so inside a cost they reach the conversion and
// fail, and the message quotes the offending character itself. The NUL case needs explicit
// lengths, as a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManaSlotOfFails,
    testing::Values(BadCostCase{"InnerSpace", "2 R", "' ' is not a valid integer value"},
                    BadCostCase{"Bracket", "(2)", "'(' is not a valid integer value"},
                    BadCostCase{"Plus", "1+1", "'+' is not a valid integer value"},
                    BadCostCase{"InnerTab", "R\tG", "'\t' is not a valid integer value"},
                    // The text goes on past the NUL.
                    BadCostCase{"Nul", std::string("R\0G", 3),
                                std::string("'\0' is not a valid integer value", 32)}),
    [](const auto& p) { return std::string(p.param.label); });

struct PercentCase {
    const char* label;
    std::size_t count;
    std::size_t total;
    long long percent;
};

class SlotPercent : public testing::TestWithParam<PercentCase> {};

TEST_P(SlotPercent, RoundsHalvesToEven) {
    EXPECT_EQ(slotPercent(GetParam().count, GetParam().total), GetParam().percent);
}

// Exact halves decide the rule: 1 of 8 is 12.5 and goes down to 12, 3 of 8 is 37.5 and goes up to
// 38, and 1 of 200 is 0.5 and gives 0. Other values go to the nearest whole number, as 2 of 3
// gives 67.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotPercent,
    testing::Values(PercentCase{"OneInEight", 1, 8, 12}, PercentCase{"ThreeInEight", 3, 8, 38},
                    PercentCase{"FiveInEight", 5, 8, 62}, PercentCase{"OneInThree", 1, 3, 33},
                    PercentCase{"TwoInThree", 2, 3, 67}, PercentCase{"None", 0, 5, 0},
                    PercentCase{"All", 7, 7, 100}, PercentCase{"OneInTwoHundred", 1, 200, 0},
                    PercentCase{"ThreeInTwoHundred", 3, 200, 2}),
    [](const auto& p) { return std::string(p.param.label); });

class LayOutMana : public testing::TestWithParam<PassCase> {};

TEST_P(LayOutMana, FillsTheSlots) {
    expectPass(layOutMana, GetParam());
}

// Percentages are taken of the cards laid out, not of the deck: in OverSevenXAndLands five of
// eight cards get a slot, so two of them make 40%. A card without a cost gets one only if its
// trimmed type is exactly Land, which leaves out Snow Land and land. With nothing laid out there
// is no total to divide by and the labels stay untouched, as they do after a stop, though the
// cards already listed remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayOutMana,
    testing::Values(PassCase{"Empty", {}, "", "- - - - - - - - - -", ""},
                    PassCase{"HalfAndHalf",
                             {{"A", "3", "Instant", ""}, {"B", "3RR", "Instant", ""}},
                             "3 mana: A; 5 mana: B",
                             "0% 0% 50% 0% 50% 0% 0% 0% 0% 0%",
                             ""},
                    PassCase{"OverSevenXAndLands",
                             {{"A", "8", "", ""},
                              {"B", "4GGGG", "", ""},
                              {"C", "X", "", ""},
                              {"D", "", " Land ", ""},
                              {"E", "", "Snow Land", ""},
                              {"F", "0", "Instant", ""},
                              {"G", "land", "Land", ""},
                              {"H", "", "land", ""}},
                             "> 7 mana: A,B; X mana: C; Lands: D,G",
                             "0% 0% 0% 0% 0% 0% 0% 40% 20% 40%",
                             ""},
                    PassCase{"NothingLaidOut",
                             {{"A", "0", "Instant", ""}, {"B", "", "Artifact", ""}},
                             "",
                             "- - - - - - - - - -",
                             ""},
                    PassCase{"OneInEight",
                             {{"A", "1", "", ""},
                              {"B", "2", "", ""},
                              {"C", "2", "", ""},
                              {"D", "2", "", ""},
                              {"E", "7", "", ""},
                              {"F", "7", "", ""},
                              {"G", "7", "", ""},
                              {"H", "7", "", ""}},
                             "1 mana: A; 2 mana: B,C,D; 7 mana: E,F,G,H",
                             "12% 38% 0% 0% 0% 0% 50% 0% 0% 0%",
                             ""},
                    PassCase{"StopsAtBadCost",
                             {{"A", "1", "", ""}, {"B", "2 R", "", ""}, {"C", "1", "", ""}},
                             "1 mana: A",
                             "- - - - - - - - - -",
                             "stopped at 1: ' ' is not a valid integer value"},
                    PassCase{"StopsAtNulInTheCost",
                             {{"A", "1", "", ""}, {"B", std::string("2\0R", 3), "", ""}},
                             "1 mana: A",
                             "- - - - - - - - - -",
                             std::string("stopped at 1: '\0' is not a valid integer value", 46)},
                    PassCase{"StopsAtShortCardWithoutCost",
                             {{"A", "1", "", ""}, {"B", "", "", "", 1}},
                             "1 mana: A",
                             "- - - - - - - - - -",
                             "stopped at 1: List index out of bounds (1)"},
                    // The type is read only for a card without a cost.
                    PassCase{"TypeReadOnlyWithoutCost",
                             {{"A", "1", "", "", 2}, {"B", "", "", "", 2}},
                             "1 mana: A",
                             "- - - - - - - - - -",
                             "stopped at 1: List index out of bounds (2)"}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tessar
