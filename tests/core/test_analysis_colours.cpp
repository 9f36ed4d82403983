/*
 * Splits small decks into colour lists, then picks a card by name and checks which list rows it
 * selects and which capitals of its cost are drawn. The first suite goes through expectPass, which
 * compares lists, labels and stop as text. The pick tests run sortByColour first, because
 * pickMulticolour takes that pass together with the deck it was made from, and the lists hold
 * positions in that deck.
 */
#include <gtest/gtest.h>

#include "analysis_cards.h"
#include "case_name.h"
#include "core/analysis/colour_slots.h"

namespace tessar {
namespace {

using test::PrintTo;

class SortByColour : public testing::TestWithParam<PassCase> {};

TEST_P(SortByColour, ListsEachColourOnce) {
    expectPass(sortByColour, GetParam());
}

// A repeated letter lists a card once, so RRR gives Red one entry, and 2rg counts for Red, Green
// and Multicolor despite its lower case. A stop keeps the cards listed so far but leaves the six
// labels empty, which labelsOf joins into five spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortByColour,
    testing::Values(
        PassCase{"Empty", {}, "", "0 cards 0 cards 0 cards 0 cards 0 cards 0 cards", ""},
        PassCase{"ThreeCopies",
                 {{"Owl", "1WU", "", ""}, {"Owl", "1WU", "", ""}, {"Owl", "1WU", "", ""}},
                 "White Owl,Owl,Owl; Blue Owl,Owl,Owl; Multicolor Owl,Owl,Owl",
                 "0 cards 0 cards 3 cards 3 cards 0 cards 3 cards",
                 ""},
        PassCase{
            "RepeatsAndCase",
            {{"A", "RRR", "", ""}, {"B", "2rg", "", ""}, {"C", "3", "", ""}, {"D", "X", "", ""}},
            "Red A,B; Green B; Multicolor B",
            "2 cards 0 cards 0 cards 0 cards 1 cards 1 cards",
            ""},
        PassCase{"StopsAtShortCard",
                 {{"A", "BG", "", ""}, {"B", "", "", "", 1}, {"C", "R", "", ""}},
                 "Black A; Green A; Multicolor A",
                 "     ",
                 "stopped at 1: List index out of bounds (1)"}),
    [](const auto& p) { return std::string(p.param.label); });

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 0, 255};

struct PickCase {
    const char* label;
    std::string name;
    std::string rows;  // the row selected in each colour list, "-" for none
    std::vector<PickLine> lines;
};

std::string rowsOf(const MulticolourPick& pick) {
    std::string out;
    for (const auto& row : pick.rows) {
        // Works as a separator test because each entry adds at least one character, a dash if
        // nothing else.
        if (!out.empty()) out += ' ';
        out += row ? std::to_string(*row) : "-";
    }
    return out;
}

class PickMulticolour : public testing::TestWithParam<PickCase> {};

// Rows are matched ignoring case; lines come from the last deck card of the exact name.
TEST_P(PickMulticolour, SelectsRowsAndDrawsCapitals) {
    const CardList deck = cardList({{"Bear", "G", "", ""},
                                    {"Dryad", "RG", "", ""},
                                    {"dryad", "2rg", "", ""},
                                    {"Owl", "WUB", "", ""},
                                    {"Owl", "UWUW", "", ""}});
    const AnalysisPass colours = sortByColour(deck);
    const PickCase& c = GetParam();
    const MulticolourPick pick = pickMulticolour(c.name, colours, deck);
    EXPECT_EQ(rowsOf(pick), c.rows);
    EXPECT_EQ(pick.lines, c.lines);
}

// The first match ignoring case gives the row, so dryad selects the same rows as Dryad, but its
// own cost 2rg has no capitals to draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickMulticolour,
    testing::Values(PickCase{"RedAndGreen", "Dryad", "0 - - - 1", {{66, kRed}, {546, kGreen}}},
                    PickCase{"LowerCaseCostDrawsNothing", "dryad", "0 - - - 1", {}},
                    PickCase{"LastEntryRepeatsLetters",
                             "Owl",
                             "- 0 0 0 -",
                             {{426, kBlue}, {306, kWhite}, {426, kBlue}, {306, kWhite}}},
                    PickCase{"FirstOwlIsNotUsed", "OWL", "- 0 0 0 -", {}}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(PickMulticolour, ReportsAShortCardOfThePickedName) {
    const CardList deck = cardList({{"Owl", "WU", "", ""}, {"Owl", "", "", "", 1}});
    const AnalysisPass colours = sortByColour(deck);
    // The pass only records its stop at the short card, whereas the pick reads that last Owl's
    // cost itself and throws.
    EXPECT_THROW(pickMulticolour("Owl", colours, deck), ListIndexError);
}

}  // namespace
}  // namespace tessar
