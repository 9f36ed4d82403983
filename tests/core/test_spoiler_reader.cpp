/*
 * Checks how the text of a spoiler list becomes cards, from single lines up to whole lists.
 * LineReader is held to its lines and marks, and isFieldKey and cleanText to tables. Whole texts
 * then go through read or readBy, and partsOf turns the cards into lists of strings that can be
 * compared. The record table spells out its cards, while later tests hold one reading against
 * another of the same text: by a fresh builder, from an unguarded copy or under the full rules.
 * Texts compared through partsOf must be read with edition icon 2, which it checks.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"
#include "core/catalogue/spoiler_reader.h"

namespace tessar {
namespace {

using test::PrintTo;

// ---- Line reading ----

struct LineCase {
    const char* label;
    std::string text;
    // One string for each line that next gives, without its line end; an empty list means that the
    // first call already gives false.
    std::vector<std::string> lines;
};

class LineReaderTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineReaderTest, SplitsIntoLines) {
    const auto& c = GetParam();
    LineReader reader(c.text);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line)) {
        // The line is copied, so the comparison after the loop does not depend on how long the
        // view stays good.
        lines.emplace_back(line);
        EXPECT_EQ(reader.lineNumber(), lines.size());
    }
    EXPECT_EQ(lines, c.lines);
    // Once the text has run out, a further call must go on giving false and not start again or
    // give one more empty line.
    EXPECT_FALSE(reader.next(line));
}

// Carriage returns are dropped wherever they stand and only a line feed splits: "a\rb\nc\r" gives
// "ab" and "c". A final line feed opens no further line. Byte 0x1A ends the text, but what stands
// before it on its line still counts, so "a\nb\x1a\nc\n" gives "a" and "b". The literal of
// CtrlZFirst is in two pieces because a hex escape takes in every hex digit after it, and the "a"
// would become part of the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineReaderTest,
    testing::Values(LineCase{"Empty", "", {}}, LineCase{"LineFeeds", "a\nb\n", {"a", "b"}},
                    LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    LineCase{"MixedEnds", "a\r\nb\nc", {"a", "b", "c"}},
                    LineCase{"NoFinalLineEnd", "a\nb", {"a", "b"}},
                    LineCase{"EmptyLinesKept", "\n\nx\n\n", {"", "", "x", ""}},
                    LineCase{"LoneCrDropped", "a\rb\nc\r", {"ab", "c"}},
                    LineCase{"CrCrLf", "a\r\r\nb", {"a", "b"}},
                    LineCase{"CtrlZEndsText", std::string("a\nb\x1a\nc\n"), {"a", "b"}},
                    LineCase{"CtrlZFirst",
                             std::string("\x1a"
                                         "a\n"),
                             {}},
                    LineCase{"OtherControlsKept",
                             std::string("a\x01\x7f\xe9\n"),
                             {std::string("a\x01\x7f\xe9")}}),
    [](const auto& p) { return std::string(p.param.label); });

// The reader finds each line's first colon and last tab as it finds the line's end; they must
// be where a search of the line puts them, wherever the line lies among the 64-byte words the
// text is looked at in and however long it is.
struct MarkCase {
    const char* label;
    std::string text;
};

// Lines of every length from 0 to 200, each with a colon and tabs at places that move with it.
std::string linesOfEveryLength() {
    std::string text;
    for (std::size_t length = 0; length <= 200; ++length) {
        std::string line(length, 'x');
        // A line of length 100 gets colons at 33 and 70 and tabs at 50 and 79, so its marks are 33
        // and 79. Tabs are written second and replace a colon at the same place: the line of
        // length 1 holds just a tab.
        for (std::size_t i = length / 3; i < length; i += 37) line[i] = ':';
        for (std::size_t i = length / 2; i < length; i += 29) line[i] = '\t';
        // Lengths divisible by 3 end in CR LF, so the marks are also checked where a carriage
        // return has to be left out of the line.
        text += line + (length % 3 == 0 ? "\r\n" : "\n");
    }
    return text;
}

class LineMarksTest : public testing::TestWithParam<MarkCase> {};

// find and rfind give npos when the character is missing, so the reader has to give npos as well
// for a line without a colon or without a tab. Places count from the start of the line, not of the
// text.
TEST_P(LineMarksTest, FirstColonAndLastTabOfEachLine) {
    LineReader reader(GetParam().text);
    std::string_view line;
    std::size_t lines = 0;
    while (reader.next(line)) {
        ++lines;
        EXPECT_EQ(reader.colon(), line.find(':')) << "line " << lines;
        EXPECT_EQ(reader.lastTab(), line.rfind('\t')) << "line " << lines;
    }
    // A reader that gives no line at all would otherwise pass, since the loop would have checked
    // nothing.
    EXPECT_GT(lines, 0u);
}

// NoneInTheLine has marks only in the middle line, which must not show up in its neighbours. In
// AroundAWordEnd the first line has its first colon at 61 and its last tab at 65, on either side
// of the border at 64. In CopiedLines a dropped carriage return moves the places: "a\rb:\tc" is
// given as "ab:\tc", with the colon at 2 and not at 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineMarksTest,
    testing::Values(
        MarkCase{"Fields", "Card Name:\tA\nCard Text:\tT: Add G.\n\tTrample\n\nx"},
        MarkCase{"NoneInTheLine", "abc\n:\t\nabc\n"},
        MarkCase{"AroundAWordEnd", std::string(60, 'a') + "b:\tc:\td\n" + std::string(62, 'e') +
                                       ":\n\t" + std::string(63, 'f') + "\n"},
        MarkCase{"LongLine", "k" + std::string(70, ' ') + ":" + std::string(100, '\t') +
                                 std::string(130, 'v') + "\n" + std::string(140, 'w') + ":\n"},
        MarkCase{"TabOnlyBeforeTheLastWord", "\t" + std::string(150, 'z') + "\nnext\n"},
        MarkCase{"CopiedLines", "a\rb:\tc\nd\r\t:e\r\n" + std::string(70, 'g') + "\r:\th\x1a"},
        MarkCase{"NoFinalLineEnd", "Rarity:\tC"}, MarkCase{"EveryLength", linesOfEveryLength()}),
    [](const auto& p) { return std::string(p.param.label); });

// ---- The two helpers ----

struct KeyCase {
    const char* key;
    bool fieldKey;
};

// A key counts when it is a run of characters inside one caption, so "T" and "e & C" pass as
// pieces of "Type & Class". Case and blanks must match exactly, and a run may not reach from one
// caption into another, as "Card Name Card" would. This is why a rules line such as "T: Add G" can
// be taken for a field.
TEST(IsFieldKey, RunsOfCaptionsWithTheSameCase) {
    const KeyCase cases[] = {
        {"Card Name", true},
        {"Card Color", true},
        {"Rarity", true},
        {"Card #", true},
        {"Edition", true},
        {"Card", true},
        {"Text", true},
        {"T", true},
        {"a", true},
        {"#", true},
        {"e & C", true},
        {"", false},
        {"Card Color ", false},
        {"card name", false},
        {"\tT", false},
        {" Card", false},
        {"Cards", false},
        {"Card Name Card", false},
        {"Notes", false},
        {"q", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isFieldKey(c.key), c.fieldKey) << '"' << c.key << '"';
}

// The order matters: "\t \t x\ty\t" first becomes "  xy" and then "xy", whereas taking the blanks
// first would stop at the leading tab. Only blanks at the very front go. A carriage return stops
// the removal, so " \r x" keeps the blank after it, as does each later line of a joined text.
TEST(CleanText, RemovesTabsThenLeadingBlanks) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"\tTrample", "Trample"},
        {"  two  blanks  ", "two  blanks  "},
        {"\t \t x\ty\t", "xy"},
        {" \r x", "\r x"},
        {"\r\tline\r\t more", "\rline\r more"},
        {"\t\t", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(cleanText(in), out) << '"' << in << '"';
}

// ---- The record machine ----

using CardParts = std::vector<std::string>;  // the name, then each field

// Flattens cards into plain strings, so that a failed comparison prints the texts and nothing in
// the result points into a card.
std::vector<CardParts> partsOf(const CardList& list) {
    std::vector<CardParts> cards;
    for (const auto& card : list) {
        // A card with another icon fails here without ending the test, so texts read with any
        // other icon cannot be passed through this function.
        EXPECT_EQ(card->editionIcon(), 2);
        CardParts parts{std::string(card->name())};
        // Fields come in the order they were added to the card. A finished record has the edition
        // as its last field, and one cut off by the end of the text has none.
        for (std::size_t i = 0; i < card->fieldCount(); ++i) parts.emplace_back(card->field(i));
        cards.push_back(std::move(parts));
    }
    return cards;
}

// Reads with the rules left at their default, straight into a list.
std::vector<CardParts> read(std::string_view text) {
    CardList list;
    readSpoilerText(text, "Northlands", 2, list);
    return partsOf(list);
}

struct ReadCards {
    std::vector<CardParts> cards;
    // The line, counted from 1, of each name line that started a record, in the order of the
    // cards.
    std::vector<std::size_t> startLines;
};

// Reads with a builder of its own and with the rules named by the caller, so the two ways of
// reading can be held against each other.
ReadCards readBy(std::string_view text, RecordRules rules) {
    CardStoreBuilder builder;
    std::vector<std::size_t> startLines;
    CardList list;
    // The store goes through a CardList so that partsOf sees it in the same form as the cards from
    // read.
    list.appendAll(readSpoilerCards(text, "Northlands", 2, builder, &startLines, rules));
    // partsOf has copied the strings by the time the list and the builder go out of scope.
    return {partsOf(list), std::move(startLines)};
}

// Meant for text with bare line feeds: a CR LF already there would come out as two carriage
// returns and a line feed.
std::string withCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Has a heading before the first record, a rules text and a flavor text that each run over two
// lines, and values that are empty after their tab.
const std::string kExample1 =
    "Northlands spoiler list\n"
    "\n"
    "Card Name:\tStone Warden\n"
    "Card Color:\tGreen\n"
    "Mana Cost:\t2G\n"
    "Type & Class:\tSummon Giant\n"
    "Pow/Tou:\t3/4\n"
    "Card Text:\tTrample\n"
    "\tStone Warden gets +1/+1 while you control a forest.\n"
    "Flavor Text:\tOld as the hills,\n"
    "\tand twice as patient.\n"
    "Artist:\tA. Painter\n"
    "Rarity:\tU\n"
    "Card #:\t12/110\n"
    "\n"
    "Card Name:\tQuick Spark\n"
    "Card Color:\tRed\n"
    "Mana Cost:\tR\n"
    "Type & Class:\tInstant\n"
    "Pow/Tou:\t\n"
    "Card Text:\tQuick Spark deals 1 damage to any creature.\n"
    "Flavor Text:\t\n"
    "Artist:\tB. Drawer\n"
    "Rarity:\tC\n"
    "Card #:\t80/110\n";

// Further lines of a text are joined with a carriage return, their leading tab removed.
// "Pow/Tou:\t" still gives an empty field because the tab follows the colon, so both cards have
// ten fields after the name, the edition last.
const std::vector<CardParts> kExample1Cards{
    {"Stone Warden", "Green", "2G", "Summon Giant", "3/4",
     "Trample\rStone Warden gets +1/+1 while you control a forest.",
     "Old as the hills,\rand twice as patient.", "A. Painter", "U", "12/110", "Northlands"},
    {"Quick Spark", "Red", "R", "Instant", "", "Quick Spark deals 1 damage to any creature.", "",
     "B. Drawer", "C", "80/110", "Northlands"},
};

// A well-formed record after its name line, and the card it gives.
const std::string kBody =
    "Card Color:\tGreen\n"
    "Mana Cost:\t2G\n"
    "Type & Class:\tSummon Giant\n"
    "Pow/Tou:\t3/4\n"
    "Card Text:\tTrample\n"
    "Flavor Text:\tOld\n"
    "Artist:\tA. Painter\n"
    "Rarity:\tU\n"
    "Card #:\t12/110\n";

// Lists the values of kBody in order with the edition behind them, so a change to one must be made
// in the other.
CardParts bodyCard(std::string name) {
    return {std::move(name), "Green",      "2G", "Summon Giant", "3/4",       "Trample",
            "Old",           "A. Painter", "U",  "12/110",       "Northlands"};
}

// A text and the cards it must give. The expected cards record what the reader does with irregular
// lists too, odd field orders and joined lines included, so an entry that looks strange is still
// the required result.
struct RecordCase {
    const char* label;
    std::string text;
    std::vector<CardParts> cards;
};

// A record ends by count and not by meeting "Card #". Artist sets the count to 7 and the two keyed
// lines after it bring it to 9, whatever their keys are. In CutShortRecordSwallowsNextNameLine
// these are Rarity and the next "Card Name", so "Quick Spark" ends up as the last value before the
// edition, and lines are then skipped until the next name line.
class RecordMachine : public testing::TestWithParam<RecordCase> {};

// Each text is read twice, under the default rules and under the full rules alone, and both must
// give the cards in the table.
TEST_P(RecordMachine, MakesCards) {
    EXPECT_EQ(read(GetParam().text), GetParam().cards);
    EXPECT_EQ(readBy(GetParam().text, RecordRules::FullOnly).cards, GetParam().cards);
}

// A name begins after the colon and one more character, so "Card Name:Stone Warden" gives "tone
// Warden"; that character goes whole, even the three bytes of "€". Other values lose nothing that
// way. A line with nothing after its colon adds no field, except for the flavor text, which then
// gives an empty one. In ContinuationWithFieldKeyGivesElevenFields the "T" line is a field of its
// own and lands before "Sentry", whose text is still being gathered. A blank line inside a text
// adds a carriage return and elsewhere is skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordMachine,
    testing::Values(
        RecordCase{"WorkedExample1", kExample1, kExample1Cards},
        RecordCase{"WorkedExample1CrLf", withCrLf(kExample1), kExample1Cards},
        RecordCase{
            "WorkedExample2BlanksAndEmptyValues",
            "Card Name: Quick Spark\n"
            "Card Color: Red\n"
            "Mana Cost: R\n"
            "Type & Class: Instant\n"
            "Pow/Tou:\n"
            "Card Text: Quick Spark deals 1 damage to any creature.\n"
            "Flavor Text:\n"
            "Artist: B. Drawer\n"
            "Rarity: C\n"
            "Card #: 80/110\n",
            {{"Quick Spark", "Red", "R", "Instant", "Quick Spark deals 1 damage to any creature.",
              "", "B. Drawer", "C", "80/110", "Northlands"}}},
        RecordCase{"NameWithoutSeparatorLosesFirstChar",
                   "Card Name:Stone Warden\n"
                   "Card Color:Green\n"
                   "Mana Cost:2G\n"
                   "Type & Class:Summon Giant\n"
                   "Pow/Tou:3/4\n"
                   "Card Text:Trample\n"
                   "Flavor Text:Old\n"
                   "Artist:A. Painter\n"
                   "Rarity:U\n"
                   "Card #:12/110\n",
                   {bodyCard("tone Warden")}},
        RecordCase{"NameWithoutSeparatorLosesItsFirstCharacterWhole",
                   "Card Name:Éclat\n" + kBody + "\nCard Name:€uro\n" + kBody,
                   {bodyCard("clat"), bodyCard("uro")}},
        RecordCase{"BlanksAfterTheTabGo",
                   "Card Name:\t Stone Warden\n"
                   "Card Color:\t  Green\n"
                   "Mana Cost:\t 2G\n"
                   "Type & Class:\t Summon Giant\n"
                   "Pow/Tou:\t 3/4\n"
                   "Card Text:\t Trample\n"
                   "Flavor Text:\t Old\n"
                   "Artist:\t A. Painter\n"
                   "Rarity:\t U\n"
                   "Card #:\t 12/110\n",
                   {bodyCard("Stone Warden")}},
        RecordCase{"ValuesLoseTabsAndLeadingBlanksOnly",
                   "Card Name:\t  Stone\tWarden  \n"
                   "Card Color:\t Gre\ten \n" +
                       kBody.substr(kBody.find("Mana")),
                   {{"StoneWarden  ", "Green ", "2G", "Summon Giant", "3/4", "Trample", "Old",
                     "A. Painter", "U", "12/110", "Northlands"}}},
        RecordCase{"NearlyNameKeysStartNoRecord",
                   "Card Name :\tBlank Before Colon\n" + kBody + "\ncard name:\tLower Case\n" +
                       kBody + "Card Name\tNo Colon\n" + kBody + "\nCard Name:\tReal\n" + kBody,
                   {bodyCard("Real")}},
        RecordCase{"TextBeforeFirstRecordAndTrailingJunkIgnored",
                   "Card Color:\tRed\nRarity:\tR\n\nCard Name:\tStone Warden\n" + kBody +
                       "\n\nEnd of list\nNotes: printed in the spring\nCard #:\t1/1\n\n",
                   {bodyCard("Stone Warden")}},
        RecordCase{"NoFlavorTextGivesNineFields",
                   "Card Name:\tStone Warden\n"
                   "Card Color:\tGreen\n"
                   "Mana Cost:\t2G\n"
                   "Type & Class:\tSummon Giant\n"
                   "Pow/Tou:\t3/4\n"
                   "Card Text:\tTrample\n"
                   "\tmore rules\n"
                   "Artist:\tA. Painter\n"
                   "Rarity:\tU\n"
                   "Card #:\t12/110\n",
                   {{"Stone Warden", "Green", "2G", "Summon Giant", "3/4",
                     "\rCard Color:Green\rMana Cost:2G\rType & Class:Summon Giant\rPow/Tou:3/4"
                     "\rCard Text:Trample",
                     "A. Painter", "U", "12/110", "Northlands"}}},
        RecordCase{"ContinuationWithFieldKeyGivesElevenFields",
                   "Card Name:\tPine Sentry\n"
                   "Card Color:\tGreen\n"
                   "Mana Cost:\t1G\n"
                   "Type & Class:\tSummon Elf\n"
                   "Pow/Tou:\t1/3\n"
                   "Card Text:\tSentry\n"
                   "T: Add G to your mana pool.\n"
                   "Flavor Text:\tWe count the trees.\n"
                   "Artist:\tA. Painter\n"
                   "Rarity:\tC\n"
                   "Card #:\t4/16\n",
                   {{"Pine Sentry", "Green", "1G", "Summon Elf", "1/3", "Add G to your mana pool.",
                     "Sentry", "We count the trees.", "A. Painter", "C", "4/16", "Northlands"}}},
        RecordCase{"ContinuationWithLeadingTabIsText",
                   "Card Name:\tPine Sentry\n"
                   "Card Color:\tGreen\n"
                   "Mana Cost:\t1G\n"
                   "Type & Class:\tSummon Elf\n"
                   "Pow/Tou:\t1/3\n"
                   "Card Text:\tSentry\n"
                   "\tT: Add G to your mana pool.\n"
                   "Flavor Text:\tWe count the trees.\n"
                   "Artist:\tA. Painter\n"
                   "Rarity:\tC\n"
                   "Card #:\t4/16\n",
                   {{"Pine Sentry", "Green", "1G", "Summon Elf", "1/3",
                     "Sentry\rT: Add G to your mana pool.", "We count the trees.", "A. Painter",
                     "C", "4/16", "Northlands"}}},
        RecordCase{"CutShortRecordSwallowsNextNameLine",
                   "Card Name:\tStone Warden\n" + kBody.substr(0, kBody.find("Card #")) +
                       "\nCard Name:\tQuick Spark\nCard Color:\tRed\nMana Cost:\tR\n" +
                       "\nCard Name:\tThird Card\n" + kBody,
                   {{"Stone Warden", "Green", "2G", "Summon Giant", "3/4", "Trample", "Old",
                     "A. Painter", "U", "Quick Spark", "Northlands"},
                    bodyCard("Third Card")}},
        RecordCase{"BlankLinesInsideRecord",
                   "Card Name:\tStone Warden\n"
                   "\n"
                   "Card Color:\tGreen\n"
                   "Mana Cost:\t2G\n"
                   "\n"
                   "Type & Class:\tSummon Giant\n"
                   "Pow/Tou:\t3/4\n"
                   "\n"
                   "Card Text:\tTrample\n"
                   "\n"
                   "\tmore\n"
                   "Flavor Text:\tOld\n"
                   "\n"
                   "\tand patient.\n"
                   "\n"
                   "Artist:\tA. Painter\n"
                   "\n"
                   "Rarity:\tU\n"
                   "\n"
                   "Card #:\t12/110\n",
                   {{"Stone Warden", "Green", "2G", "Summon Giant", "3/4", "Trample\r\rmore",
                     "Old\r\rand patient.\r", "A. Painter", "U", "12/110", "Northlands"}}},
        RecordCase{"EmptyValueCountsWithoutAppending",
                   "Card Name:\tX\nCard Color:\nMana Cost:\tR\nType & Class:\tInstant\n"
                   "Pow/Tou:\t\nCard Text:\tZap\nFlavor Text:\t\nArtist:\nRarity:\tC\n"
                   "Card #:\t1/1\nCard Color:\tnot read\n",
                   // Card Color and Artist carry nothing; Artist still sets the count to 7.
                   {{"X", "R", "Instant", "", "Zap", "C", "1/1", "Northlands"}}},
        RecordCase{"FileEndsInsideRecordKeepsTheCard",
                   "Card Name:\tStone Warden\n" + kBody + "\nCard Name:\tHalf\nCard Color:\tRed\n" +
                       "Mana Cost:\t1R",
                   {bodyCard("Stone Warden"), {"Half", "Red", "1R"}}},
        RecordCase{"FileEndsRightAfterNameLine", "Card Name:\tLonely\n", {{"Lonely"}}},
        RecordCase{"CtrlZEndsTheTextInsideRecord",
                   std::string("Card Name:\tHalf\nCard Color:\tRed\n\x1a") + "Mana Cost:\tR\n" +
                       "Card Name:\tHidden\n" + kBody,
                   {{"Half", "Red"}}}),
    [](const auto& p) { return std::string(p.param.label); });

// Each loading thread reads file after file with one builder, its stores in one arena: every
// store keeps its own cards, whatever was read after it and whatever became of the builder.
TEST(RecordMachine, OneBuilderMakesStoreAfterStore) {
    // Full, unfinished and empty texts alternate, so anything left over from one would show in the
    // next store. In the last one the second name line is swallowed by the record of "Half".
    const std::vector<std::string> texts{
        kExample1, "Card Name:\tLonely\n", "", withCrLf(kExample1),
        "Card Name:\tHalf\nCard Color:\tRed\nCard Name:\tSwallowed\n" + kBody};
    // Declared outside the block below, so the stores are still held after the builder is gone.
    std::vector<std::shared_ptr<CardStore>> stores;
    {
        // The builder ends with this block and the cards are looked at only afterwards; a store
        // that still needed the builder would show it then.
        CardStoreBuilder builder(std::make_shared<CardArena>());
        for (const std::string& text : texts)
            stores.push_back(readSpoilerCards(text, "Northlands", 2, builder));
        // What a failed read leaves in the builder is not carried into the next store.
        builder.startCard("Left over");
        // "Left over" was started but never finished, and must not appear as a card or as part of
        // one here.
        stores.push_back(readSpoilerCards(kExample1, "Northlands", 2, builder));
    }
    // There is one store more than there are texts: the last index stands for the reading of
    // kExample1 after the unfinished card.
    for (std::size_t i = 0; i < stores.size(); ++i) {
        CardList list;
        list.appendAll(stores[i]);
        // read uses nothing of the shared builder, so its cards serve as the measure for each
        // store.
        EXPECT_EQ(partsOf(list), read(i < texts.size() ? texts[i] : kExample1)) << "text " << i;
    }
}

TEST(RecordMachine, TellsWhereEachRecordStarts) {
    // The second name line is swallowed by the cut-short first record: no record starts there.
    const std::string text = "header\n\nCard Name:\tStone Warden\n" +
                             kBody.substr(0, kBody.find("Card #")) + "Card Name:\tLost\n" + kBody +
                             "\r\nCard Name:\tThird\n" + kBody;
    CardList cards;
    std::vector<std::size_t> startLines;
    // The icon is -1 here, so the cards are only counted and not passed through partsOf, which
    // expects 2.
    readSpoilerText(text, "E", -1, cards, &startLines);
    EXPECT_EQ(startLines, (std::vector<std::size_t>{3, 23}));
    EXPECT_EQ(cards.count(), 2u);
}

// A text whose last byte lies right before a page that may not be read, for a text ending
// without a line end at every place of the 64 bytes looked at at once: reading it takes
// nothing past its end, and gives the cards a copy of it gives.
TEST(RecordMachine, ReadsNothingPastTheText) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Two pages in a row: the text goes at the end of the first, and the second is closed to
    // reading, so a single byte read too far stops the test at once.
    void* const mapped =
        ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // These two checks must end the test on failure: without the mapping there is no memory to
    // write to, and without the closed page reading too far would go unnoticed.
    ASSERT_NE(mapped, MAP_FAILED);
    char* const guard = static_cast<char*>(mapped) + page;
    ASSERT_EQ(::mprotect(guard, page, PROT_NONE), 0);
    // The end of the text stays fixed at the page border while its length grows by one each time,
    // so the last block of 64 bytes is filled to each possible degree.
    for (std::size_t extra = 0; extra < 64; ++extra) {
        const std::string text = "Card Name:\tLast\n" + kBody + std::string(extra, 'x') +
                                 "\r\nCard Name:\tCut\nCard Color:\tRed";
        // The text is 200 bytes and extra more, at most 263, so it fits in the first page. No
        // closing null is copied, and the byte after the text is already in the closed page.
        char* const start = guard - text.size();
        std::memcpy(start, text.data(), text.size());
        // Both ways of reading must keep to the end. The copy in the string is read under the same
        // rules, so a difference can only come from where the text lies.
        for (const RecordRules rules : {RecordRules::UsualFirst, RecordRules::FullOnly})
            EXPECT_EQ(readBy({start, text.size()}, rules).cards, readBy(text, rules).cards)
                << extra;
    }
    ::munmap(mapped, 2 * page);
}

// Texts of records, most of them usual and the others changed the ways files are (keys left
// out, met twice or out of order, empty values, further lines that look like keys, blank
// lines, lines of every length around the 64 bytes looked at at once, other line ends and
// control characters, a text cut short anywhere): the usual records' own way of reading gives
// the full rules' cards, and the same start lines come out.
TEST(RecordMachine, UsualRecordsReadAsByTheFullRules) {
    // The usual order of keys in a record. The positions matter: the loop below gives further
    // lines to entries 4 and 5, the two joined texts.
    const std::vector<std::string> keys{
        "Card Color:",  "Mana Cost:", "Type & Class:", "Pow/Tou:", "Card Text:",
        "Flavor Text:", "Artist:",    "Rarity:",       "Card #:"};
    // Lines put between the usual ones. Some have a key that isFieldKey accepts ("T", "Card"),
    // some one that it refuses ("\tT", "x"). The entry with a null inside is given its length of
    // 10, since it would otherwise end at the null.
    const std::vector<std::string> odd{"",
                                       "\tmore rules",
                                       "  blanks first",
                                       "T: Add G",
                                       "\tT: Add G",
                                       "Art: drawn",
                                       "Card: played",
                                       "Edition:\tE",
                                       "Card Name:\tInside",
                                       "Flavor Text:",
                                       "Artist:",
                                       "\t\t",
                                       ":",
                                       "x:y",
                                       "Pow/Tou",
                                       "Mana:\t1",
                                       "Color: red",
                                       "\xe9t\xe9 \x93",
                                       std::string("\x0c page\0end", 10),
                                       "Card Text:"};
    // The seed is fixed, so a text that fails comes up again when the same program is run again.
    std::mt19937 random(20261225);
    const auto chance = [&](unsigned percent) { return random() % 100 < percent; };
    // In a hundred picks about 80 are LF, 13 CR LF, 4 a lone CR, 2 CR CR LF and 1 the end-of-text
    // byte. A lone CR splits nothing, so the next line is joined to this one.
    const auto lineEnd = [&] {
        const unsigned pick = random() % 100;
        return pick < 80   ? "\n"
               : pick < 93 ? "\r\n"
               : pick < 97 ? "\r"
               : pick < 99 ? "\r\r\n"
                           : "\x1a";
    };
    // A value of any length, now and then with tabs or blanks inside or in front.
    const auto value = [&] {
        // About 70 in a hundred values start with a tab and the rest are split between a blank and
        // nothing, which for a name line costs the first character.
        std::string text = chance(70) ? "\t" : chance(50) ? " " : "";
        const std::size_t length = random() % 80;
        for (std::size_t i = 0; i < length; ++i)
            text += chance(4)   ? '\t'
                    : chance(4) ? ' '
                    : chance(1) ? '\x0b'
                                : static_cast<char>('a' + random() % 26);
        return text;
    };
    // Counts cards with the full number of parts, so the test can tell at the end that its texts
    // were not nearly all broken.
    std::size_t usual = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = chance(50) ? "Generated list\n\n" : "";
        const int records = 1 + static_cast<int>(random() % 12);
        for (int record = 0; record < records; ++record) {
            text += "Card Name:" + value() + lineEnd();
            for (std::size_t key = 0; key < keys.size(); ++key) {
                if (chance(3)) text += odd[random() % odd.size()] + lineEnd();
                // The key is left out altogether, though an odd line may already stand in its
                // place.
                if (chance(2)) continue;
                // Now and then another key stands here, so keys come twice or out of order. The
                // empty string leaves the colon with nothing behind it, which is not the same as a
                // tab with nothing behind it.
                text += (chance(1) ? keys[random() % keys.size()] : keys[key]) +
                        (chance(3) ? std::string() : value()) + lineEnd();
                // Only the two texts get further lines. One in five of these has no tab put in
                // front, so it may look like a keyed line or start with a blank.
                const bool joined = key == 4 || key == 5;
                while (joined && chance(40)) text += (chance(80) ? "\t" : "") + value() + "\n";
            }
            text += chance(80) ? "\n" : "";
        }
        // The new length runs from 0 to the full size, so the cut may leave nothing, take nothing,
        // or fall inside a key or between CR and LF.
        if (chance(20)) text.resize(random() % (text.size() + 1));
        const ReadCards byUsual = readBy(text, RecordRules::UsualFirst);
        const ReadCards byFull = readBy(text, RecordRules::FullOnly);
        // The first text read otherwise is the one to look at.
        ASSERT_EQ(byUsual.cards, byFull.cards) << testing::PrintToString(text);
        // Equal cards alone would not show a record whose start was noted at the wrong line.
        ASSERT_EQ(byUsual.startLines, byFull.startLines) << testing::PrintToString(text);
        // The name and ten fields make 11. A record that left a key out or was cut off usually has
        // fewer.
        for (const CardParts& card : byFull.cards) usual += card.size() == 11 ? 1 : 0;
    }
    // Both kinds of record were met.
    EXPECT_GT(usual, 500u);
}

}  // namespace
}  // namespace tessar
