/*
 * These tests cover the way of a deck between memory and disk: writing names as text, splitting
 * bytes into lines, and finding the catalogue card for each line. deckFileText and deckCountLines
 * produce text; DeckLineReader, readDeckLines and readDeckFile take it apart again, the last two
 * looking names up through a CatalogueIndex. Several tests go both ways, so a change to the
 * writing side must be matched on the reading side. The cards found are the catalogue's own
 * objects, so the catalogue list has to outlive the results.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "core/deck/deck_file.h"
#include "temp_folder.h"

namespace tessar {
namespace {

using test::PrintTo;

// Builds one new card per name, with its position as the icon number. Two equal names therefore
// give two distinct cards, which lets a test tell by pointer which of them was found.
CardList listOf(const std::vector<const char*>& names) {
    CardList list;
    int icon = 0;
    for (const char* name : names) list.append(makeCard(name, {"Green"}, icon++));
    return list;
}

// A name is written as it stands, blanks at both ends included, and a card held twice gets two
// lines. An empty deck gives empty text, without even a line end.
TEST(DeckFile, WritesEachNameWithCrLf) {
    EXPECT_EQ(deckFileText(listOf({"Ember Fox", "River Toad", "River Toad"})),
              "Ember Fox\r\nRiver Toad\r\nRiver Toad\r\n");
    EXPECT_EQ(deckFileText(listOf({" Odd  "})), " Odd  \r\n");
    EXPECT_EQ(deckFileText(CardList()), "");
}

// The lines of the bytes, fed to the reader `chunk` bytes at a time.
std::vector<std::string> deckFileLines(std::string_view bytes, std::size_t chunk) {
    std::vector<std::string> lines;
    // Each line is copied into a string, so the result does not depend on how long the reader's
    // view stays valid.
    DeckLineReader reader([&](std::string_view line) { lines.emplace_back(line); });
    // substr cuts the last piece short by itself: 5 bytes in chunks of 2 are fed as 2, 2 and 1.
    for (std::size_t at = 0; at < bytes.size(); at += chunk) reader.feed(bytes.substr(at, chunk));
    // Without this call a last line that has no line end would be lost, such as the "b" of
    // "a\r\nb".
    reader.finish();
    return lines;
}

// The blanks around " Odd  " must survive the round trip: the line reader does no trimming, which
// is left to the card lookup.
TEST(DeckFile, SavedTextReadsBackAsTheSameNames) {
    const std::vector<const char*> deck{"Ember Fox", "River Toad", "River Toad", " Odd  "};
    EXPECT_EQ(deckFileLines(deckFileText(listOf(deck)), 4096),
              std::vector<std::string>(deck.begin(), deck.end()));
}

// The names are given in UTF-8, as cards hold them; bytes is what the file must contain, in
// whichever encoding was chosen.
struct EncodingCase {
    const char* label;
    std::vector<const char*> names;
    std::string bytes;  // the file as written
};

class DeckFileEncoding : public testing::TestWithParam<EncodingCase> {};

// A deck whose names all fit Windows-1252 is written in it, as always; any other in UTF-8. Either
// reads back as the same names.
TEST_P(DeckFileEncoding, WritesTheBytesAndReadsTheNamesBack) {
    const EncodingCase& c = GetParam();
    const std::string written = deckFileText(listOf(c.names));
    EXPECT_EQ(written, c.bytes);
    std::string scratch;
    EXPECT_EQ(deckFileLines(decodeFileText(written, scratch).text, 4096),
              std::vector<std::string>(c.names.begin(), c.names.end()));
}

// The encoding is chosen for the file as a whole: "Æther" alone is written with the byte C6, but
// beside "Ωmega", which Windows-1252 cannot hold, it is written in UTF-8 too. U+0081 has no
// character in Windows-1252 and is kept as the byte 81. A name that begins with a byte-order mark
// gets a second one in front, because decoding takes one off and the name must keep its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeckFileEncoding,
    testing::Values(
        EncodingCase{"Ascii", {"Ember Fox"}, "Ember Fox\r\n"},
        EncodingCase{"Windows1252", {"Æther", "Winter’s Grip"}, "\xC6ther\r\nWinter\x92s Grip\r\n"},
        EncodingCase{"OneNameBeyond", {"Æther", "Ωmega"}, "Æther\r\nΩmega\r\n"},
        // These two would be written as the bytes of "é" in UTF-8.
        EncodingCase{"Windows1252LookingLikeUtf8", {"Ã©"}, "Ã©\r\n"},
        EncodingCase{"UndefinedBytesKept", {"Ash\u0081"}, "Ash\x81\r\n"},
        EncodingCase{"FirstNameStartsWithAByteOrderMark", {"\uFEFFAsh"}, "\uFEFF\uFEFFAsh\r\n"}),
    [](const auto& p) { return std::string(p.param.label); });

struct LinesCase {
    const char* label;
    std::string bytes;
    std::vector<std::string> lines;
};

class DeckFileLines : public testing::TestWithParam<LinesCase> {};

TEST_P(DeckFileLines, SplitsWhereverTheChunksEnd) {
    // Small chunks part a line end in the middle. With chunks of 2, "a\r\nb\r\n" arrives as "a\r",
    // "\nb" and "\r\n", so the reader cannot pass on the first line's CR until it sees whether an
    // LF follows.
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4096}}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(deckFileLines(GetParam().bytes, chunk), GetParam().lines);
    }
}

// A line ends at LF, and a single CR just before it belongs to the line end. Any other CR is part
// of the line, also at the end of the input. Blank lines are passed on, but text that ends in LF
// has no further blank line after it, and empty input has no line at all.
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

// The folder is dropped, and then the last four characters of the file name, whatever they are:
// "my.deck" becomes "my." and "abcd" becomes empty. A file name of fewer than four characters
// stays whole. A dot in a folder name plays no part.
INSTANTIATE_TEST_SUITE_P(Cases, DeckNameFromFileTable,
                         testing::Values(NameCase{"WithFolder", "/home/kim/decks/burn.tsd", "burn"},
                                         NameCase{"NoFolder", "burn.tsd", "burn"},
                                         NameCase{"OtherExtension", "/tmp/my.deck", "my."},
                                         NameCase{"ThreeCharsStay", "/tmp/x.d", "x.d"},
                                         NameCase{"ExactlyFour", "/tmp/abcd", ""},
                                         NameCase{"DotInFolderOnly", "/tmp/v1.2/abc", "abc"},
                                         NameCase{"Empty", "", ""}),
                         [](const auto& p) { return std::string(p.param.label); });

// The find cases refer to these names by position, so new ones belong at the end. "River Toad"
// stands at 0 and 2 to show which of two equal names wins, and "Ghost Ship  " has blanks of its
// own to trim.
const std::vector<const char*> kCatalogue{"River Toad",   "Ember Fox",    "River Toad",
                                          "Æther Sprite", "Ghost Ship  ", "Страж Камня"};

struct FindCase {
    const char* label;
    const char* line;
    int position;  // in kCatalogue, -1 for none
};

class FindCatalogueCardTable : public testing::TestWithParam<FindCase> {};

TEST_P(FindCatalogueCardTable, FindsTheFirstEqualName) {
    const CardList lidef = listOf(kCatalogue);
    const CardPtr found = FindCatalogueCard(GetParam().line, lidef);
    // The cards are compared by pointer and not by name, since a name could not tell the "River
    // Toad" at 0 from the one at 2.
    const int position = GetParam().position;
    if (position < 0)
        EXPECT_EQ(found, nullptr);
    else
        EXPECT_EQ(found, lidef.ptrAt(static_cast<std::size_t>(position)));
    // The index that loading uses finds the same card.
    EXPECT_EQ(CatalogueIndex(lidef).find(GetParam().line), found.get());
}

// Blanks and control characters are trimmed from both ends, on the line as well as on the
// catalogue name, and case is ignored, also for letters outside ASCII. Beyond that the whole name
// must agree: a prefix, a longer name, a second inner blank or an "Ae" for "Æ" finds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, FindCatalogueCardTable,
                         testing::Values(FindCase{"Exact", "Ember Fox", 1},
                                         FindCase{"FirstEditionWins", "River Toad", 0},
                                         FindCase{"TrimmedAndFolded", "  river TOAD  ", 0},
                                         FindCase{"ControlsTrimmed", "\triver toad\r\x01", 0},
                                         FindCase{"CatalogueNameTrimmed", "ghost ship", 4},
                                         FindCase{"CatalogueNameAsSpelled", "Ghost Ship  ", 4},
                                         FindCase{"AccentedFolded", "æther sprite", 3},
                                         FindCase{"AccentedExact", "ÆTHER SPRITE", 3},
                                         FindCase{"CyrillicFolded", "страж КАМНЯ", 5},
                                         FindCase{"AccentIsNotItsBaseLetter", "Aether Sprite", -1},
                                         FindCase{"InnerSpaceCounts", "Ember  Fox", -1},
                                         FindCase{"Prefix", "Ember", -1},
                                         FindCase{"Longer", "Ember Foxes", -1},
                                         FindCase{"BlankLine", "   ", -1},
                                         FindCase{"EmptyLine", "", -1}),
                         [](const auto& p) { return std::string(p.param.label); });

// A catalogue large enough to be hashed in parts and kept in several shards: each name given
// three times in different case, in editions far apart; the first is the one found.
TEST(CatalogueIndex, FindsTheFirstCardOfANameInALargeCatalogue) {
    constexpr std::size_t kNames = 20000;
    std::vector<std::string> names;
    // Gives 60000 names: number i stands at i as "Card i", at 20000 + i as "CARD i" and at 40000 +
    // i as "card i ". All three are the same name to the lookup, so position i is the right
    // answer.
    for (const auto& [before, after] : {std::pair{"Card ", ""}, {"CARD ", ""}, {"card ", " "}})
        for (std::size_t i = 0; i < kNames; ++i)
            names.push_back(before + std::to_string(i) + after);
    CardList lidef;
    for (const std::string& name : names) lidef.append(makeCard(name, {}, -1));
    const CatalogueIndex index(lidef);
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{9999}, kNames - 1}) {
        // The line differs from all three spellings in its blanks and its CR, so the index has to
        // trim and fold it before hashing.
        const std::string line = "  card " + std::to_string(i) + "\r";
        EXPECT_EQ(index.find(line), &lidef.at(i)) << line;
        EXPECT_EQ(index.find(line), FindCatalogueCard(line, lidef).get());
    }
    // The numbers end at 19999, so this is the first one that does not exist. The next check shows
    // that the common prefix alone finds nothing either.
    EXPECT_EQ(index.find("Card 20000"), nullptr);
    EXPECT_EQ(index.find("Card"), nullptr);
    EXPECT_EQ(CatalogueIndex(CardList()).find("Card 1"), nullptr);
}

// A blank line is looked up like any other: trimmed to nothing, it equals a catalogue name that is
// blank too. Both " \t" at 1 and "" at 2 qualify, and the first one wins.
TEST(DeckFile, BlankLineFindsOnlyABlankName) {
    const CardList lidef = listOf({"Ember Fox", " \t", ""});
    EXPECT_EQ(FindCatalogueCard("", lidef), lidef.ptrAt(1));
    EXPECT_EQ(FindCatalogueCard("  ", lidef), lidef.ptrAt(1));
    EXPECT_EQ(FindCatalogueCard("x", CardList()), nullptr);
}

TEST(ReadDeckFile, GivesTheCatalogueCardOfEachLineInFileOrder) {
    const CardList lidef = listOf(kCatalogue);
    TempFolder folder;
    folder.copyFixture("deck_odd_lines.tsd", "odd.tsd");
    std::vector<std::string> found;
    // The pointers lead to cards of lidef, so they stay valid although the index is a temporary
    // that may be gone before the loop body runs.
    for (const Card* card : readDeckFile(folder.path() / "odd.tsd", CatalogueIndex(lidef)))
        found.emplace_back(card->name());
    EXPECT_EQ(found, (std::vector<std::string>{"River Toad", "Ember Fox"}));
}

// The names are picked to collide with the syntax of a deck list: two begin with digits that could
// pass for a count, and one begins with the word that ends the deck.
const std::vector<const char*> kListCatalogue{"Stone Warden", "Quick Spark", "1996 Champion",
                                              "4 Horsemen",   "Страж Камня", "Sideboard Sage"};

// The cards are expected once per copy, in line order. The unknown lines are expected as they were
// written, count and blanks included: "4 x " keeps its last blank.
struct DeckLinesCase {
    const char* label;
    std::string text;
    std::vector<std::string> cards;
    std::vector<std::string> unknown;
};

class DeckLinesTable : public testing::TestWithParam<DeckLinesCase> {};

TEST_P(DeckLinesTable, GivesTheCardsOfEachLine) {
    const DeckLinesCase& c = GetParam();
    const CardList lidef = listOf(kListCatalogue);
    const DeckLines read = readDeckLines(c.text, CatalogueIndex(lidef));
    std::vector<std::string> cards;
    for (const Card* card : read.cards) cards.emplace_back(card->name());
    EXPECT_EQ(cards, c.cards);
    EXPECT_EQ(read.unknown, c.unknown);
}

const std::vector<std::string> kFourWardens(4, "Stone Warden");

// A count runs from 1 to 999, may be followed by an x in either case and needs a blank before the
// name. A line that names a card as a whole gives that one card, so "4 Horsemen" is not four of
// something. A line that fits neither way is unknown, while blank lines are passed over silently.
// A line holding just "Sideboard", in any case and with or without a colon, ends the reading:
// neither the cards nor the junk after it are reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeckLinesTable,
    testing::Values(
        DeckLinesCase{
            "OneNameALine", "Stone Warden\r\nquick spark\r\n", {"Stone Warden", "Quick Spark"}, {}},
        DeckLinesCase{"CountAndName", "4 Stone Warden", kFourWardens, {}},
        DeckLinesCase{"CountWithX", "2x Quick Spark", {"Quick Spark", "Quick Spark"}, {}},
        DeckLinesCase{"CountWithUpperX", "2X Quick Spark", {"Quick Spark", "Quick Spark"}, {}},
        DeckLinesCase{"CountXApart", "4 x stone warden", kFourWardens, {}},
        DeckLinesCase{"BlanksAroundTheCount", " \t4 \t Stone Warden \r\n", kFourWardens, {}},
        DeckLinesCase{"CountOutsideAscii", "2 СТРАЖ КАМНЯ", {"Страж Камня", "Страж Камня"}, {}},
        DeckLinesCase{"NameStartingWithDigits", "1996 Champion", {"1996 Champion"}, {}},
        DeckLinesCase{"CountOfANameStartingWithDigits",
                      "2 1996 Champion",
                      {"1996 Champion", "1996 Champion"},
                      {}},
        DeckLinesCase{"WholeNameBeatsACount", "4 Horsemen", {"4 Horsemen"}, {}},
        DeckLinesCase{
            "LargestCount", "999 Quick Spark", std::vector<std::string>(999, "Quick Spark"), {}},
        DeckLinesCase{"CountTooLarge", "1000 Quick Spark", {}, {"1000 Quick Spark"}},
        DeckLinesCase{"CountZero", "0 Quick Spark", {}, {"0 Quick Spark"}},
        DeckLinesCase{"NoBlankAfterTheCount", "4Stone Warden", {}, {"4Stone Warden"}},
        DeckLinesCase{"XWithoutABlank", "4xStone Warden", {}, {"4xStone Warden"}},
        DeckLinesCase{"CountWithoutAName", "4 x ", {}, {"4 x "}},
        DeckLinesCase{"CountOfNoCard", "3 Nothing Here", {}, {"3 Nothing Here"}},
        DeckLinesCase{"SideboardEndsTheDeck",
                      "4 Stone Warden\nSideboard\n2 Quick Spark\nJunk",
                      kFourWardens,
                      {}},
        DeckLinesCase{"SideboardAnyCaseWithAColon",
                      "Quick Spark\n  SIDEBOARD : \nStone Warden",
                      {"Quick Spark"},
                      {}},
        DeckLinesCase{"CardNamedLikeSideboardIsACard",
                      "Sideboard Sage\nQuick Spark",
                      {"Sideboard Sage", "Quick Spark"},
                      {}},
        DeckLinesCase{"HeadingsAndCommentsNameNoCard",
                      "Deck\n// burn, v2\n\n   \n1 Quick Spark\n",
                      {"Quick Spark"},
                      {"Deck", "// burn, v2"}}),
    [](const auto& p) { return std::string(p.param.label); });

// A count is written even for a single card, so a name that starts with digits becomes "1 1996
// Champion". The lines end in LF, unlike the CR LF of deckFileText. The 1 + 2 + 3 = 6 cards come
// back in the same order.
TEST(DeckCountLines, CountsEachRunOfANameInDeckOrderAndReadsBack) {
    const CardList deck = listOf({"1996 Champion", "Quick Spark", "Quick Spark", "Страж Камня",
                                  "Страж Камня", "Страж Камня"});
    const std::string text = deckCountLines(deck);
    EXPECT_EQ(text, "1 1996 Champion\n2 Quick Spark\n3 Страж Камня\n");
    EXPECT_EQ(deckCountLines(CardList()), "");
    const CardList lidef = listOf(kListCatalogue);
    std::vector<std::string> names;
    // Taking the member straight from the returned object keeps that whole object alive for the
    // loop. A function called on it that returned a reference would not do so.
    for (const Card* card : readDeckLines(text, CatalogueIndex(lidef)).cards)
        names.emplace_back(card->name());
    EXPECT_EQ(names, (std::vector<std::string>{"1996 Champion", "Quick Spark", "Quick Spark",
                                               "Страж Камня", "Страж Камня", "Страж Камня"}));
}

// A deck file is read as UTF-8 or Windows-1252 as a spoiler file is.
TEST(ReadDeckFile, ReadsUtf8AndWindows1252Files) {
    const CardList lidef = listOf(kCatalogue);
    TempFolder folder;
    const std::vector<std::pair<std::string, std::string>> files{
        {"Windows-1252", "\xC6ther Sprite\r\nRiver Toad\r\n"},
        {"Windows-1252 ending in a byte above ASCII", "\xC6ther Sprite\r\nRiver Toad\r\n\x80"},
        {"UTF-8", "Æther Sprite\r\nСтраж Камня\r\n"},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "Æther Sprite\r\nСтраж Камня\r\n"}};
    // Matched to files by index, so both lists must grow together. The lone byte 80 at the end of
    // the second file is a line that names no card, so it adds nothing. The byte-order mark must
    // be taken off, or it would cling to the first name and hide that card.
    const std::vector<std::vector<std::string>> expected{{"Æther Sprite", "River Toad"},
                                                         {"Æther Sprite", "River Toad"},
                                                         {"Æther Sprite", "Страж Камня"},
                                                         {"Æther Sprite", "Страж Камня"}};
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].first);
        folder.write("deck.tsd", files[i].second);
        std::vector<std::string> found;
        for (const Card* card : readDeckFile(folder.path() / "deck.tsd", CatalogueIndex(lidef)))
            found.emplace_back(card->name());
        EXPECT_EQ(found, expected[i]);
    }
}

// The UTF-8 fixture deck: count lines, a line naming a card as a whole, and a sideboard.
TEST(ReadDeckFile, Utf8DeckWithCountsAndASideboard) {
    // "Winter’s Grip" is in the catalogue but must not turn up in the result.
    const CardList lidef = listOf({"Страж Камня", "Winter’s Grip", "Ωmega Sprite", "龍の巣"});
    std::vector<std::string> found;
    for (const Card* card :
         readDeckFile(std::filesystem::path(TESSAR_TEST_DATA) / "utf8" / "frostmark.tsd",
                      CatalogueIndex(lidef)))
        found.emplace_back(card->name());
    EXPECT_EQ(found,
              (std::vector<std::string>{"Страж Камня", "Страж Камня", "Ωmega Sprite", "龍の巣"}));
}

// Files that are no deck are refused at once, with a message that names them.
TEST(ReadDeckFile, RefusesWhatIsNoDeckFileAndNamesIt) {
    TempFolder folder;
    const std::filesystem::path fifo = folder.path() / "fifo.tsd";
    // Opening this pipe to read would wait for a writer that never comes, so the file type has to
    // be checked without such a wait. /dev/zero below is the opposite case: it can be read without
    // end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path huge = folder.path() / "huge.tsd";
    folder.write("huge.tsd", "");
    // The file grows to one byte over the limit without any data being written by the test, which
    // keeps the case cheap. The file called limit sits exactly on the boundary and must pass.
    std::filesystem::resize_file(huge, kMaxDeckFileBytes + 1);
    const std::filesystem::path limit = folder.path() / "limit.tsd";
    folder.write("limit.tsd", "");
    std::filesystem::resize_file(limit, kMaxDeckFileBytes);
    const std::filesystem::path missing = folder.path() / "y.tsd";
    const std::filesystem::path locked = folder.path() / "locked.tsd";
    folder.write("locked.tsd", "Ember Fox\r\n");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // Taking the permissions away does not stop root from reading, so this case joins the table
    // only when the file really cannot be read.
    const bool locksHold = ::access(locked.c_str(), R_OK) != 0;  // not for root

    struct Case {
        std::filesystem::path path;
        std::string message;
    };
    const std::string tooLarge = "the file is larger than 64 MB, too large for a deck";
    std::vector<Case> cases = {
        {missing, "Cannot open the deck \"" + missing.native() + "\": File not found"},
        {folder.path(),
         "Cannot open the deck \"" + folder.path().native() + "\": it is not a regular file"},
        {fifo, "Cannot open the deck \"" + fifo.native() + "\": it is not a regular file"},
        {"/dev/zero", "Cannot open the deck \"/dev/zero\": it is not a regular file"},
        {huge, "Cannot open the deck \"" + huge.native() + "\": " + tooLarge},
    };
    if (locksHold)
        cases.push_back(
            {locked, "Cannot open the deck \"" + locked.native() + "\": File access denied"});
    const CardList lidef = listOf(kCatalogue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            readDeckFile(c.path, CatalogueIndex(lidef));
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const DeckFileError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // A file of exactly the largest size is read (as blank lines: nothing found).
    EXPECT_TRUE(readDeckFile(limit, CatalogueIndex(lidef)).empty());
}

}  // namespace
}  // namespace tessar
