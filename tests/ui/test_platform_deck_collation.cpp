// The deck's name order: letters first whatever their case, then case and punctuation.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "case_name.h"
#include "platform/text/deck_collation.h"

namespace tessar {
namespace {

using test::PrintTo;

// Shuffles lists of names and checks that both ways of sorting, with the pairwise comparison and
// with the sort of a whole list, restore the listed order. A case's list is its own expected
// result, so it must be written in sorted order and hold no two names that compare equal.
struct OrderCase {
    const char* name;
    std::vector<std::string> sorted;
};

class DeckCollationTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DeckCollationTest, SortsAnyShuffleIntoTheOneOrder) {
    const NameLess less = deckNameLess();
    const std::vector<std::string>& expected = GetParam().sorted;
    // Writing i + 1 < size() keeps an empty list from wrapping the unsigned size. Neighbours are
    // tested both ways round because std::sort needs a strict ordering.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
        EXPECT_TRUE(less(expected[i], expected[i + 1])) << expected[i] << " < " << expected[i + 1];
        EXPECT_FALSE(less(expected[i + 1], expected[i])) << expected[i + 1];
        EXPECT_FALSE(less(expected[i], expected[i])) << expected[i];
    }
    std::vector<std::string> names = expected;
    const NameSort sort = deckNameSort();
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(names.begin(), names.end(), random);
        // The sort of a whole list, each name prepared once, gives the same order.
        std::vector<std::string_view> views(names.begin(), names.end());
        // The views point into the strings of names, so this result is compared before the next
        // sort moves those strings.
        sort(views);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), expected);
        std::sort(names.begin(), names.end(), less);
        EXPECT_EQ(names, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, DeckCollationTest,
    ::testing::Values(
        OrderCase{"CaseOnlyBetweenEqualLetters", {"angel", "Angel", "Angels", "Zombie"}},
        OrderCase{"BlanksCountHyphensOnlyBetweenEqualNames",
                  {"Goblin King", "Goblin Lord", "Goblin-King", "GoblinKing"}},
        OrderCase{"ApostrophesOnlyBetweenEqualLetters", {"Ko'rath", "Korath", "Korax"}},
        OrderCase{"AccentedLettersAmongTheirBaseLetters", {"Eagle", "Éclair", "Fox"}},
        OrderCase{"OutsideWindows1252", {"Ωmega", "Страж", "龍"}},
        OrderCase{"UndefinedBytesStillOrdered", {"Ash\u0081", "Ash\u008D"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace tessar
