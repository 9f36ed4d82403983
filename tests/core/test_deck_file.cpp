#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "core/deck/deck_file.h"

namespace tessar {
namespace {

using test::PrintTo;

CardList listOf(const std::vector<const char*>& names) {
    CardList list;
    int icon = 0;
    for (const char* name : names) list.append(makeCard(name, {"Green"}, icon++));
    return list;
}

TEST(DeckFile, WritesEachNameWithCrLf) {
    EXPECT_EQ(deckFileText(listOf({"Ember Fox", "River Toad", "River Toad"})),
              "Ember Fox\r\nRiver Toad\r\nRiver Toad\r\n");
    EXPECT_EQ(deckFileText(listOf({" Odd  "})), " Odd  \r\n");
    EXPECT_EQ(deckFileText(CardList()), "");
}

TEST(DeckFile, SavedTextReadsBackAsTheSameNames) {
    const std::vector<const char*> deck{"Ember Fox", "River Toad", "River Toad", " Odd  "};
    EXPECT_EQ(deckFileLines(deckFileText(listOf(deck))),
              std::vector<std::string>(deck.begin(), deck.end()));
}

struct LinesCase {
    const char* label;
    std::string bytes;
    std::vector<std::string> lines;
};

class DeckFileLines : public testing::TestWithParam<LinesCase> {};

TEST_P(DeckFileLines, Splits) {
    EXPECT_EQ(deckFileLines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeckFileLines,
    testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    LinesCase{"LfOnly", "a\nb\n", {"a", "b"}},
                    LinesCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                    LinesCase{"BlankLinesKept", "a\r\n\r\n\nb", {"a", "", "", "b"}},
                    LinesCase{"LoneLf", "\n", {""}},
                    LinesCase{"OnlyOneCrBelongsToTheEnd", "a\r\r\n", {"a\r"}},
                    LinesCase{"CrInsideStays", "a\rb\n", {"a\rb"}},
                    LinesCase{"FinalCrWithoutLf", "a\r", {"a\r"}}),
    [](const auto& p) { return std::string(p.param.label); });

struct NameCase {
    const char* label;
    const char* path;
    const char* name;
};

class DeckNameFromFileTable : public testing::TestWithParam<NameCase> {};

TEST_P(DeckNameFromFileTable, Names) {
    EXPECT_EQ(DeckNameFromFile(GetParam().path), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeckNameFromFileTable,
                         testing::Values(NameCase{"WithFolder", "/home/kim/decks/burn.tsd", "burn"},
                                         NameCase{"NoFolder", "burn.tsd", "burn"},
                                         NameCase{"OtherExtension", "/tmp/my.deck", "my."},
                                         NameCase{"ThreeCharsStay", "/tmp/x.d", "x.d"},
                                         NameCase{"ExactlyFour", "/tmp/abcd", ""},
                                         NameCase{"DotInFolderOnly", "/tmp/v1.2/abc", "abc"},
                                         NameCase{"Empty", "", ""}),
                         [](const auto& p) { return std::string(p.param.label); });

// 0xC6 is the capital AE ligature in Windows-1252, 0xE6 the small one.
const std::vector<const char*> kCatalogue{"River Toad", "Ember Fox", "River Toad",
                                          "\xC6ther Sprite", "Ghost Ship  "};

struct FindCase {
    const char* label;
    const char* line;
    int position;  // in kCatalogue, -1 for none
};

class FindCatalogueCardTable : public testing::TestWithParam<FindCase> {};

TEST_P(FindCatalogueCardTable, FindsTheFirstEqualName) {
    const CardList lidef = listOf(kCatalogue);
    const CardPtr found = FindCatalogueCard(GetParam().line, lidef);
    const int position = GetParam().position;
    if (position < 0)
        EXPECT_EQ(found, nullptr);
    else
        EXPECT_EQ(found, lidef.ptrAt(static_cast<std::size_t>(position)));
}

INSTANTIATE_TEST_SUITE_P(Cases, FindCatalogueCardTable,
                         testing::Values(FindCase{"Exact", "Ember Fox", 1},
                                         FindCase{"FirstEditionWins", "River Toad", 0},
                                         FindCase{"TrimmedAndFolded", "  river TOAD  ", 0},
                                         FindCase{"ControlsTrimmed", "\triver toad\r\x01", 0},
                                         FindCase{"CatalogueNameTrimmed", "ghost ship", 4},
                                         FindCase{"AccentedCaseMustMatch", "\xE6ther sprite", -1},
                                         FindCase{"AccentedExact", "\xC6THER SPRITE", 3},
                                         FindCase{"InnerSpaceCounts", "Ember  Fox", -1},
                                         FindCase{"Prefix", "Ember", -1},
                                         FindCase{"Longer", "Ember Foxes", -1},
                                         FindCase{"BlankLine", "   ", -1},
                                         FindCase{"EmptyLine", "", -1}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(DeckFile, BlankLineFindsOnlyABlankName) {
    const CardList lidef = listOf({"Ember Fox", " \t", ""});
    EXPECT_EQ(FindCatalogueCard("", lidef), lidef.ptrAt(1));
    EXPECT_EQ(FindCatalogueCard("  ", lidef), lidef.ptrAt(1));
    EXPECT_EQ(FindCatalogueCard("x", CardList()), nullptr);
}

}  // namespace
}  // namespace tessar
