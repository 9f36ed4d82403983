/*
 * Checks the search for card names, from comparing one name with the typed text up to finding the
 * card behind a chosen row of the drop list. matchingPositions serves as the reference: its
 * results are pinned by fixed tables, and the stateful NameSearch must then agree with it whatever
 * was searched before. Positions are indexes into the searched list, in rising order. A drop list
 * row is led back to a card by name and by rank among equal names, because the shown list may have
 * changed in between.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/main/name_search.h"

namespace tessar {
namespace {

using test::PrintTo;

struct MatchCase {
    const char* label;
    const char* name;
    const char* text;
    // Either kSearchBegins, where the text must stand at the start of the name, or
    // kSearchContains, where it may stand anywhere.
    int mode;
    bool matches;
};

class NameMatchesTable : public testing::TestWithParam<MatchCase> {};

TEST_P(NameMatchesTable, Decides) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(NameMatches(c.name, c.text, c.mode), c.matches);
}

// An empty text matches nothing in both modes, although it is formally a prefix of every name.
// Folding goes beyond ASCII: the final sigma equals the other sigmas, the Kelvin sign equals k and
// the long s equals s, but an accented letter never equals its base letter. Bytes that are not
// UTF-8 match only themselves. Their literals are split after \xC9 because the c of "clair" is a
// hex digit and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameMatchesTable,
    testing::Values(MatchCase{"UpperText", "Shadow Hound", "SH", kSearchBegins, true},
                    MatchCase{"LowerText", "Shadow Hound", "sh", kSearchBegins, true},
                    MatchCase{"UpperName", "SHADE", "sha", kSearchBegins, true},
                    MatchCase{"BeginsNotInside", "Ash Wolf", "olf", kSearchBegins, false},
                    MatchCase{"ContainsInside", "Ash Wolf", "olf", kSearchContains, true},
                    MatchCase{"ContainsFolded", "Ash Wolf", "WOLF", kSearchContains, true},
                    MatchCase{"SpaceCounts", "Ash Wolf", "h w", kSearchContains, true},
                    // Candidates of either case, a false start before the match, the very end.
                    MatchCase{"MixedCaseCandidates", "aAaB", "AAB", kSearchContains, true},
                    MatchCase{"FalseStartThenMatch", "Wall of Walls", "WALLS", kSearchContains,
                              true},
                    MatchCase{"AtTheVeryEnd", "Ash Wolf", "f", kSearchContains, true},
                    MatchCase{"CutShortAtTheEnd", "Ash Wolf", "olfe", kSearchContains, false},
                    MatchCase{"NonLetterFirst", "Ash-Wolf", "-W", kSearchContains, true},
                    MatchCase{"TrailingSpaceCounts", "Ash", "ash ", kSearchBegins, false},
                    MatchCase{"TextLongerThanName", "Ash", "Ash Wolf", kSearchContains, false},
                    MatchCase{"WholeName", "Ash Wolf", "ash wolf", kSearchBegins, true},
                    MatchCase{"EmptyTextBegins", "Ash Wolf", "", kSearchBegins, false},
                    MatchCase{"EmptyTextContains", "Ash Wolf", "", kSearchContains, false},
                    MatchCase{"EmptyName", "", "a", kSearchContains, false},
                    // Case is ignored for every letter, also outside ASCII.
                    MatchCase{"AccentExact", "Éclair", "É", kSearchBegins, true},
                    MatchCase{"AccentFolded", "Éclair", "é", kSearchBegins, true},
                    MatchCase{"AccentIsNotItsBaseLetter", "Éclair", "e", kSearchBegins, false},
                    MatchCase{"CyrillicInside", "Страж Камня", "КАМН", kSearchContains, true},
                    MatchCase{"GreekFinalSigma", "ΟΔΥΣΣΕΥΣ", "οδυσσευς", kSearchBegins, true},
                    MatchCase{"KelvinSignIsK", "\u212Anight", "kni", kSearchBegins, true},
                    MatchCase{"LongSIsS", "Ash Wolf\u017F", "WOLFS", kSearchContains, true},
                    MatchCase{"CjkExact", "龍の巣", "の巣", kSearchContains, true},
                    MatchCase{"NotUtf8MatchesItself",
                              "\xC9"
                              "clair",
                              "\xC9", kSearchBegins, true},
                    MatchCase{"NotUtf8NotFolded",
                              "\xC9"
                              "clair",
                              "\xE9", kSearchBegins, false}),
    [](const auto& p) { return std::string(p.param.label); });

// The shown list of the search's worked example: two editions of Ash Wolf.
const std::vector<const char*> kExampleNames{"Amber Knight", "Ash Wolf", "Ash Wolf", "Ashen Tower"};

// Keeps the order and the duplicates of the names, so an index into the names is also the position
// in the list.
CardList listOf(const std::vector<const char*>& names) {
    CardList list;
    for (const char* name : names) list.append(makeCard(name, {}, -1));
    return list;
}

struct PositionsCase {
    const char* label;
    const char* text;
    int mode;
    std::vector<std::size_t> positions;
};

class MatchingPositionsTable : public testing::TestWithParam<PositionsCase> {};

TEST_P(MatchingPositionsTable, InListOrder) {
    const PositionsCase& c = GetParam();
    EXPECT_EQ(matchingPositions(listOf(kExampleNames), c.text, c.mode), c.positions);
}

// Ash Wolf stands at 1 and 2, and both editions must be reported. BeginsWithWolf and ContainsWolf
// differ only in the mode, which alone decides between no match and two.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchingPositionsTable,
    testing::Values(PositionsCase{"BeginsWithA", "a", kSearchBegins, {0, 1, 2, 3}},
                    PositionsCase{"BeginsWithAsh", "ASH", kSearchBegins, {1, 2, 3}},
                    PositionsCase{"ContainsWolf", "wolf", kSearchContains, {1, 2}},
                    PositionsCase{"BeginsWithWolf", "wolf", kSearchBegins, {}},
                    PositionsCase{"NoMatch", "zz", kSearchContains, {}},
                    PositionsCase{"EmptyText", "", kSearchContains, {}}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(NameSearch, EmptyListFindsNothing) {
    EXPECT_TRUE(matchingPositions(CardList(), "a", kSearchContains).empty());
}

// One NameSearch lives through all steps, so whatever it keeps from an earlier step must not leak
// into a later answer. Going from "ash " back to "as" must bring Ashen Tower back, and the change
// to kSearchContains must add Wolf Ash at 4, which no earlier step had matched.
TEST(NameSearch, TypingFindsWhatASearchFromScratchFinds) {
    CardList shown = listOf({"Ash Wolf", "ash wolf", "Ashen Tower", "Amber Knight", "Wolf Ash"});
    const CardList other = listOf({"Wolf Pack", "Ashes", "Lone Ash"});
    struct Step {
        const char* text;
        int mode;
        bool otherList;  // the shown list was replaced before this step
    };
    // The order matters: longer text, shorter text, another mode, another list, empty text, then a
    // text unrelated to the one before. After the list is replaced, "ash" must give 1 and 2, the
    // places of Ashes and Lone Ash.
    const Step steps[] = {{"a", kSearchBegins, false},     {"as", kSearchBegins, false},
                          {"ash ", kSearchBegins, false},  {"as", kSearchBegins, false},
                          {"ash", kSearchContains, false}, {"ash", kSearchContains, true},
                          {"ashe", kSearchContains, true}, {"", kSearchContains, true},
                          {"w", kSearchContains, true}};
    NameSearch search;
    for (const Step& step : steps) {
        // Runs before each of the last four steps; after the first of them the names stay the
        // same, yet the list is assigned again.
        if (step.otherList) shown.assign(other);
        EXPECT_EQ(search.find(shown, step.text, step.mode),
                  matchingPositions(shown, step.text, step.mode))
            << step.text << " mode " << step.mode;
    }
}

// Long enough to be searched in parts on several threads: the matches come in list order, and
// narrowing them finds what a search from scratch finds.
TEST(NameSearch, ALongListIsSearchedAndNarrowedInListOrder) {
    const CardList kinds = listOf({"Ash Wolf", "Stone Ash", "Amber Knight", "ASHEN tower"});
    CardList shown;
    // The four kinds repeat, so i % 4 tells the name at i. The count is no multiple of 4: the last
    // card, at 200002, is an Amber Knight.
    for (std::size_t i = 0; i < 200003; ++i) shown.append(kinds.at(i % 4));
    std::vector<std::size_t> begins, contains, narrowed;
    for (std::size_t i = 0; i < shown.count(); ++i) {
        // The kinds 0 and 3 begin with "ash" once case is ignored, the kinds 0, 1 and 3 contain
        // "as", and only kind 3 contains "ashe".
        if (i % 4 == 0 || i % 4 == 3) begins.push_back(i);
        if (i % 4 != 2) contains.push_back(i);
        if (i % 4 == 3) narrowed.push_back(i);
    }
    EXPECT_EQ(matchingPositions(shown, "ash", kSearchBegins), begins);
    NameSearch search;
    EXPECT_EQ(search.find(shown, "as", kSearchContains), contains);
    // Same search object with a longer text, so the answer must be the subset of the previous
    // matches that still fits, given as positions in the whole list.
    EXPECT_EQ(search.find(shown, "ashe", kSearchContains), narrowed);
    // Repeating the same text must not lose or double any match.
    EXPECT_EQ(search.find(shown, "ashe", kSearchContains),
              matchingPositions(shown, "ashe", kSearchContains));
}

// The search reads a word of keys per name before the name: whatever the names hold, it finds
// what comparing every name finds.
TEST(NameSearch, KeysOfTheNamesChangeNothingFound) {
    // Mixes names that could upset a shortened form: an empty one, one of a single letter, letters
    // outside ASCII that fold into it, bytes that are not UTF-8, and digits, a tab and
    // punctuation.
    const CardList shown =
        listOf({"Ash Wolf", "ash-wolf", "\u212Anight", "Ma\u017Fter", "Éclair", "\xC9t\xE9", "",
                "7 Stones", "a", "Wolf 7", "Ash\tWolf", "Kin?", "(S)hade", "Ω-Ash", "knight"});
    const char* const texts[] = {"a",  "A",  "k",  "s",  "7", " ",     "-",  "?", "(",
                                 "\t", "as", "ki", "w7", "S", "ash w", "ma", "é", "Ω-"};
    for (const int mode : {kSearchBegins, kSearchContains}) {
        for (const char* text : texts) {
            // A new object for each text, so no answer can lean on the matches of the text before.
            NameSearch search;
            EXPECT_EQ(search.find(shown, text, mode), matchingPositions(shown, text, mode))
                << text << " mode " << mode;
        }
    }
}

TEST(NameSearch, DropListHeightFollowsTheMode) {
    EXPECT_EQ(dropListHeight(kSearchBegins), 70);
    EXPECT_EQ(dropListHeight(kSearchContains), 78);
}

struct DropEntryCase {
    const char* label;
    std::vector<const char*> shown;  // names of lv1 when the entry is chosen
    std::size_t entry;               // row of the drop list made from the example list
    std::optional<std::size_t> position;
};

class CardForDropEntryTable : public testing::TestWithParam<DropEntryCase> {};

// The rank comes from the drop list and is then counted off in the shown list. Row 2 is the second
// Ash Wolf of the example, so with Ash Wolf, Ember Fox, Ash Wolf shown it leads to position 2.
TEST_P(CardForDropEntryTable, FindsTheCardOfTheSameRank) {
    const DropEntryCase& c = GetParam();
    EXPECT_EQ(cardForDropEntry(listOf(c.shown), listOf(kExampleNames), c.entry), c.position);
}

// When fewer cards of that name are left than the rank asks for, the last of them is taken; when
// none is left, or the row lies past the drop list, there is no position. Unlike the search, this
// step compares names with their case.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardForDropEntryTable,
    testing::Values(
        DropEntryCase{"FirstRow", kExampleNames, 0, 0},
        DropEntryCase{"FirstOfTwinNames", kExampleNames, 1, 1},
        DropEntryCase{"SecondOfTwinNames", kExampleNames, 2, 2},
        DropEntryCase{"LastRow", kExampleNames, 3, 3},
        DropEntryCase{"ListChangedSinceTheSearch", {"Ash Wolf", "Ember Fox", "Ash Wolf"}, 2, 2},
        DropEntryCase{"FewerLeftTakesTheLast", {"Ember Fox", "Ash Wolf", "Ember Fox"}, 2, 1},
        DropEntryCase{"NameFilteredAway", {"Ember Fox"}, 1, std::nullopt},
        DropEntryCase{"CaseMustBeExact", {"ash wolf", "ASH WOLF"}, 1, std::nullopt},
        DropEntryCase{"RowBeyondTheList", kExampleNames, 4, std::nullopt},
        DropEntryCase{"EmptyList", {}, 0, std::nullopt}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tessar
