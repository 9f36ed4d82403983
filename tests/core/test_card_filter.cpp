/*
 * Tests the card filter from the typed text to the cards a table ends up showing. Small hand-made
 * lists have written-out expected results, while generated lists of 200000 cards are checked
 * against a plain loop over CardPassesFilter. Many cases run the same query with and without
 * FilterKeys, because keys may change how a run reads the fields but not which cards it keeps. For
 * a table the order of calls matters: apply works out a FilterRun, and show then takes that run
 * with the same lists to change the table. Results are compared in list order, so a reordered
 * result fails too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/main/card_filter.h"

namespace tessar {
namespace {

using test::PrintTo;

// These are positions in the list of choices, not field indexes. The filter maps one to the other:
// kRarity is 3 but a card's rarity is field 7, kEdition is 4 but field 9, and kText is 5 but field
// 4.
enum Item { kColor = 0, kMana, kType, kRarity, kEdition, kText };

// Fills the ten fields in the order the filter's field indexes rely on: colour 0, cost 1, type 2,
// power 3, text 4, flavour 5, artist 6, rarity 7, card number 8, edition 9. The type is fixed, so
// a type filter on "summon" must keep each card made here.
CardPtr card(const char* name, const char* colour, const char* cost, const char* rarity,
             const char* edition, const char* text, const char* flavour = "") {
    return makeCard(name,
                    {colour, cost, "Summon Beast", "2/2", text, flavour, "A. Painter", rarity,
                     "1/100", edition},
                    -1);
}

// The order is part of the fixture: expected results list names in this order, and
// ApplyFilterTable picks Ember Fox by position 2 and expects its own extra card at position 8.
// Append new cards at the end with care, since that shifts position 8 and adds cards to existing
// results.
CardList catalogue() {
    CardList list;
    list.append(card("Night Stalker", "Black", "2B", "C", "Northlands", "Flying"));
    list.append(card("Tide Caller", "Blue", "1U", "U", "Southseas", "Flying, first strike"));
    list.append(card("Ember Fox", "Red", "1R", "C", "Northlands", "First strike"));
    list.append(card("Fire Giant", "Red", "2RR", "R", "Southseas", "Trample"));
    list.append(card("Inferno", "Red", "RRR", "U", "Northlands", ""));
    list.append(card("Forest Elf", "Green", "G", "C", "Southseas", "Forestwalk"));
    list.append(card("Thorn Imp", "Red Green", "1RG", "U", "Northlands", "First strike"));
    list.append(card("Sky Knight", "White", "1W", "R", "Southseas", "Protection from black",
                     "Flying high, first strike first."));
    return list;
}

// Copies the names into strings, so the result stays usable after a temporary list passed in has
// been destroyed.
std::vector<std::string> names(const CardList& list) {
    std::vector<std::string> out;
    for (const Card* c : list) out.emplace_back(c->name());
    return out;
}

// Returns the card pointers themselves, so a comparison demands the same card objects in the same
// order, not merely cards with equal names.
std::vector<const Card*> cardsOf(const CardList& list) {
    return {list.begin(), list.end()};
}

// The cards that pass, which a run reading the list's filter keys must keep too.
CardList filterBothWays(const CardList& list, const FilterQuery& query) {
    // The run without keys is the reference, and the caller checks it against the written-out
    // result. The keyed run is only compared with it. EXPECT_EQ is needed here because
    // googletest's ASSERT macros cannot be used in a function that returns a value.
    const CardList kept = filterCards(list, query);
    const FilterKeys keys(list);
    EXPECT_EQ(cardsOf(filterCards(list, query, &keys)), cardsOf(kept)) << "with the keys";
    return kept;
}

// One query over the catalogue with the names it must keep, in catalogue order. An empty kept
// means that no card may pass.
struct FilterCase {
    const char* label;
    int item;
    const char* text;
    int matchMode;
    int andOrMode;
    std::vector<std::string> kept;
};

class FilterCardsTable : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterCardsTable, KeepsTheMatchingCardsInOrder) {
    const FilterCase& c = GetParam();
    const FilterQuery query = makeFilterQuery(c.item, c.text, c.matchMode, c.andOrMode);
    // The temporary catalogue lives until the end of this whole expression, long enough for both
    // runs and for the names to be copied out.
    EXPECT_EQ(names(filterBothWays(catalogue(), query)), c.kept);
}

// An empty term matches no card. So "bl@", which splits into "bl" and "", keeps nothing with And
// but still keeps the two "bl" cards with Or, and "@" alone keeps nothing either way. Terms are
// not trimmed, which is why " blue" misses "Blue". The label becomes part of the test name, so it
// must be unique in its table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterCardsTable,
    testing::Values(
        FilterCase{"ColourBeginsBl",
                   kColor,
                   "bl",
                   kFilterBegins,
                   kFilterAnd,
                   {"Night Stalker", "Tide Caller"}},
        FilterCase{"ColourBeginsNotInside", kColor, "lue", kFilterBegins, kFilterAnd, {}},
        FilterCase{
            "ColourContainsInside", kColor, "lue", kFilterContains, kFilterAnd, {"Tide Caller"}},
        FilterCase{"ColourRedOrGreen",
                   kColor,
                   "red@green",
                   kFilterContains,
                   kFilterOr,
                   {"Ember Fox", "Fire Giant", "Inferno", "Forest Elf", "Thorn Imp"}},
        FilterCase{
            "ColourRedAndGreen", kColor, "red@green", kFilterContains, kFilterAnd, {"Thorn Imp"}},
        FilterCase{
            "TermCaseIgnored", kColor, "BLACK", kFilterBegins, kFilterAnd, {"Night Stalker"}},
        FilterCase{"LeadingSpaceInTerm", kColor, " blue", kFilterBegins, kFilterAnd, {}},
        FilterCase{
            "ManaContainsRr", kMana, "rr", kFilterContains, kFilterAnd, {"Fire Giant", "Inferno"}},
        FilterCase{"RarityBeginsU",
                   kRarity,
                   "u",
                   kFilterBegins,
                   kFilterAnd,
                   {"Tide Caller", "Inferno", "Thorn Imp"}},
        FilterCase{"EditionBeginsNorth",
                   kEdition,
                   "north",
                   kFilterBegins,
                   kFilterAnd,
                   {"Night Stalker", "Ember Fox", "Inferno", "Thorn Imp"}},
        FilterCase{"TypeBeginsSummon",
                   kType,
                   "summon",
                   kFilterBegins,
                   kFilterAnd,
                   {"Night Stalker", "Tide Caller", "Ember Fox", "Fire Giant", "Inferno",
                    "Forest Elf", "Thorn Imp", "Sky Knight"}},
        // Sky Knight's flavour text holds both phrases, but only the card text counts.
        FilterCase{"TextBothPhrases",
                   kText,
                   "flying@first strike",
                   kFilterContains,
                   kFilterAnd,
                   {"Tide Caller"}},
        FilterCase{"TextEitherPhrase",
                   kText,
                   "flying@first strike",
                   kFilterContains,
                   kFilterOr,
                   {"Night Stalker", "Tide Caller", "Ember Fox", "Thorn Imp"}},
        FilterCase{"TrailingAtWithAnd", kColor, "bl@", kFilterBegins, kFilterAnd, {}},
        FilterCase{"TrailingAtWithOr",
                   kColor,
                   "bl@",
                   kFilterBegins,
                   kFilterOr,
                   {"Night Stalker", "Tide Caller"}},
        FilterCase{"AtAloneWithAnd", kColor, "@", kFilterBegins, kFilterAnd, {}},
        FilterCase{"AtAloneWithOr", kColor, "@", kFilterContains, kFilterOr, {}}),
    [](const auto& p) { return std::string(p.param.label); });

// Terms and fields outside Windows-1252 keep every character, case ignored for every letter.
TEST(CardFilter, EveryCharacterCounts) {
    CardList list;
    list.append(card("Страж Камня", "Green", "2GG", "U", "Frostmark", "Страж Камня tramples."));
    list.append(card("龍の巣", "Red", "3R", "R", "Frostmark", "T: Add R. 龍"));
    list.append(card("Ωmega Sprite", "Blue", "U", "R", "Σπrite Isles", "Flying"));
    // The lower-case Cyrillic term must find the capitalised word in the first card, and the
    // second term finds the single character at the end of the second card's text. The third
    // card's text holds neither.
    EXPECT_EQ(
        names(filterCards(list, makeFilterQuery(kText, "камня@龍", kFilterContains, kFilterOr))),
        (std::vector<std::string>{"Страж Камня", "龍の巣"}));
    // The capital term meets a field that begins with a capital and a small letter, "Σπ", so both
    // sides have to be folded before they are compared.
    EXPECT_EQ(names(filterCards(list, makeFilterQuery(kEdition, "ΣΠ", kFilterBegins, kFilterAnd))),
              (std::vector<std::string>{"Ωmega Sprite"}));
    // The space splits a word that stands unbroken in the text, so the term must not match. The
    // space counts as a character like the others.
    EXPECT_TRUE(
        filterCards(list, makeFilterQuery(kText, "ка мня", kFilterContains, kFilterAnd)).empty());
}

TEST(CardFilter, StackedRunsKeepTheRelativeOrder) {
    // The catalogue passed here is destroyed at the end of this statement, so the kept list has to
    // hold on to its cards by itself for the second run to read them.
    const CardList red =
        filterCards(catalogue(), makeFilterQuery(kColor, "red", kFilterBegins, kFilterAnd));
    // The first run leaves Ember Fox, Fire Giant, Inferno and Thorn Imp. Their costs are 1R, 2RR,
    // RRR and 1RG, so a cost beginning with "1" leaves the first and the last.
    const CardList cheapRed =
        filterCards(red, makeFilterQuery(kMana, "1", kFilterBegins, kFilterAnd));
    EXPECT_EQ(names(cheapRed), (std::vector<std::string>{"Ember Fox", "Thorn Imp"}));
}

// With the whole-catalogue flag false, an empty table must give an ordinary empty result. It must
// not fall back to the catalogue, which does hold two cards that would match.
TEST(CardFilter, EmptyListGivesEmptyList) {
    const CardList full = catalogue();
    CardList table;
    CardFilter filter;
    const FilterRun run =
        filter.apply(table, full, false, makeFilterQuery(kColor, "bl", kFilterBegins, kFilterAnd));
    EXPECT_EQ(run.shown, FilterRun::Shown::kKept);
    EXPECT_FALSE(run.error);
    EXPECT_EQ(run.examined, 0u);
    filter.show(run, table, full);
    EXPECT_TRUE(table.empty());
}

// A text with n separators gives n + 1 terms, empty ones included, so "a@@b" gives three and an
// empty text gives one empty term. Spaces stay as typed.
struct TermsCase {
    const char* label;
    const char* text;
    std::vector<std::string> terms;
};

class FilterTermsTable : public testing::TestWithParam<TermsCase> {};

TEST_P(FilterTermsTable, SplitsAtEveryAt) {
    EXPECT_EQ(FilterTerms(GetParam().text), GetParam().terms);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTermsTable,
    testing::Values(TermsCase{"OneTerm", "bl", {"bl"}},
                    TermsCase{"TwoTerms", "red@green", {"red", "green"}},
                    TermsCase{"SpacesKept", " first strike @x", {" first strike ", "x"}},
                    TermsCase{"TrailingAt", "bl@", {"bl", ""}},
                    TermsCase{"LeadingAt", "@bl", {"", "bl"}},
                    TermsCase{"DoubleAt", "a@@b", {"a", "", "b"}},
                    TermsCase{"AtAlone", "@", {"", ""}}, TermsCase{"Empty", "", {""}}),
    [](const auto& p) { return std::string(p.param.label); });

// The loop adds 249 separators to the first term, which makes 250 terms. Checking the last one as
// well as the size shows that the tail was neither cut off nor merged.
TEST(CardFilter, TermsHaveNoUpperLimit) {
    std::string text = "t0";
    for (int i = 1; i < 250; ++i) text += "@t" + std::to_string(i);
    const std::vector<std::string> terms = FilterTerms(text);
    // This has to be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(terms.size(), 250u);
    EXPECT_EQ(terms.back(), "t249");
}

// Rarity is choice 3 and must come out as field 7. The ASCII letters fold to small ones, while the
// lone byte C9, which is not a complete UTF-8 sequence, must pass through unchanged.
TEST(CardFilter, QueryFoldsTermsAndMapsTheChoice) {
    const FilterQuery query = makeFilterQuery(kRarity, "BL@Gr\xC9", kFilterContains, kFilterOr);
    EXPECT_EQ(query.fieldIndex, 7u);
    EXPECT_EQ(query.foldedTerms, (std::vector<std::string>{"bl", "gr\xC9"}));
    EXPECT_EQ(query.matchMode, kFilterContains);
    EXPECT_EQ(query.andOrMode, kFilterOr);
}

// The choices run from 0 to 5, so 6 and -1 are the nearest values outside on each side.
TEST(CardFilter, UnknownChoiceIsRejected) {
    EXPECT_THROW(filterFieldIndex(6), std::out_of_range);
    EXPECT_THROW(filterFieldIndex(-1), std::out_of_range);
}

// "In the text" with one-byte terms over short fields, up to and past the length where the
// field is read byte by byte instead of searched.
struct OneByteCase {
    const char* label;
    std::string colour;
    const char* text;
    int andOrMode;
    bool kept;
};

class OneByteTermTable : public testing::TestWithParam<OneByteCase> {};

TEST_P(OneByteTermTable, KeepsTheCardWhenTheFieldHoldsIt) {
    const OneByteCase& c = GetParam();
    CardList list;
    // c_str() ends at the first NUL byte, so a colour in this table must not contain one.
    list.append(card("Ember Fox", c.colour.c_str(), "1R", "C", "Northlands", ""));
    const FilterQuery query = makeFilterQuery(kColor, c.text, kFilterContains, c.andOrMode);
    // The list holds a single card, so the count is 1 when it is kept and 0 when it is not.
    EXPECT_EQ(filterBothWays(list, query).count(), c.kept ? 1u : 0u);
}

// The dotted fields put the match at the very end of 16 and of 17 bytes, to catch a scan that
// stops one byte early on either side of that length. The Kelvin sign and the long s take several
// bytes in UTF-8, so the field does not contain the one-byte term as it stands and matches only
// after folding.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneByteTermTable,
    testing::Values(OneByteCase{"LowerLetter", "Green", "e", kFilterAnd, true},
                    OneByteCase{"UpperTermFolded", "Green", "E", kFilterAnd, true},
                    OneByteCase{"UpperInTheField", "RED", "e", kFilterAnd, true},
                    OneByteCase{"Absent", "Black", "e", kFilterAnd, false},
                    OneByteCase{"FirstByte", "eX", "e", kFilterAnd, true},
                    OneByteCase{"LastOfSixteen", std::string(15, '.') + "E", "e", kFilterAnd, true},
                    OneByteCase{"AbsentFromSixteen", std::string(16, '.'), "e", kFilterAnd, false},
                    OneByteCase{"LastOfSeventeen", std::string(16, '.') + "e", "E", kFilterAnd,
                                true},
                    OneByteCase{"NonLetter", "1/2", "/", kFilterAnd, true},
                    // '@' and '`' differ only in the bit that tells a-z from A-Z.
                    OneByteCase{"NonLetterNotFolded", "@", "`", kFilterAnd, false},
                    OneByteCase{"NonLetterNotFoldedBack", "`", "@", kFilterAnd, false},
                    // Case is ignored for every letter; the Kelvin sign and the long s fold to
                    // the ASCII k and s.
                    OneByteCase{"AccentExact", "É", "É", kFilterAnd, true},
                    OneByteCase{"AccentFolded", "É", "é", kFilterAnd, true},
                    OneByteCase{"KelvinSignHeldByK", "\u212A", "k", kFilterAnd, true},
                    OneByteCase{"LongSHeldByS", "\u017F", "S", kFilterAnd, true},
                    OneByteCase{"EmptyField", "", "e", kFilterOr, false},
                    OneByteCase{"OrOneOfTwo", "Blue", "x@u", kFilterOr, true},
                    OneByteCase{"AndOneOfTwo", "Blue", "b@x", kFilterAnd, false},
                    OneByteCase{"AndBoth", "Blue", "b@U", kFilterAnd, true}),
    [](const auto& p) { return std::string(p.param.label); });

// "Begins with" over fields and terms about as long as the start the keys keep of a field, and
// fields whose first bytes are not all ASCII.
struct StartCase {
    const char* label;
    std::string colour;
    // A std::string rather than a C string, because some terms contain a NUL byte and their length
    // has to survive.
    std::string text;
    bool kept;
};

class StartTable : public testing::TestWithParam<StartCase> {};

TEST_P(StartTable, KeepsTheCardWhenTheFieldBeginsWithIt) {
    const StartCase& c = GetParam();
    CardList list;
    // Calls makeCard directly because card takes C strings, which would cut the colour "a\0b" down
    // to "a".
    list.append(
        makeCard("Ember Fox",
                 {c.colour, "1R", "Summon Fox", "1/1", "", "", "", "C", "1/9", "Northlands"}, -1));
    const FilterQuery query = makeFilterQuery(kColor, c.text, kFilterBegins, kFilterAnd);
    EXPECT_EQ(filterBothWays(list, query).count(), c.kept ? 1u : 0u);
}

// Seven and eight bytes are tried on both sides of the comparison. "ab" must not match the term
// "ab" plus NUL: a kept start padded with zeros would look equal, so the field's real length has
// to count. In "Abcdefg" plus the Kelvin sign, the eighth character begins at byte eight and takes
// three bytes, yet it folds to the one-byte "k" that completes the term.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartTable,
    testing::Values(StartCase{"WholeField", "Summon", "SUMMON", true},
                    StartCase{"LongerField", "Summoner", "summon", true},
                    StartCase{"ShorterField", "Summ", "summon", false},
                    StartCase{"EmptyField", "", "s", false},
                    StartCase{"SevenOfSeven", "Sorcery", "sorcery", true},
                    StartCase{"EightOfSeven", "Sorcery", "sorcerys", false},
                    StartCase{"EightOfEight", "Sorcerys", "sorcerYS", true},
                    StartCase{"EighthDiffers", "Sorceryx", "sorcerys", false},
                    StartCase{"SecondDiffers", "Sorcery", "sa", false},
                    StartCase{"NonLetterNotFolded", "@bc", "`bc", false},
                    StartCase{"NulPastTheField", "ab", std::string("ab\0", 3), false},
                    StartCase{"NulInTheField", std::string("a\0b", 3), std::string("a\0", 2), true},
                    StartCase{"KelvinSignFirst", "\u212Aing", "king", true},
                    StartCase{"KelvinSignThird", "Ar\u212A", "ark", true},
                    StartCase{"KelvinSignEighth", "Abcdefg\u212A", "abcdefgk", true},
                    StartCase{"AccentFolded", "Élan", "éL", true},
                    StartCase{"AccentDiffers", "Élan", "el", false}),
    [](const auto& p) { return std::string(p.param.label); });

// The text of the FilterError a run raises.
std::string filterErrorText(const CardList& list, const FilterQuery& query) {
    // Only a FilterError is turned into text. Another exception passes through and fails the test,
    // and a run that does not throw returns a text that no expected message equals.
    try {
        (void)filterCards(list, query);
    } catch (const FilterError& e) {
        return e.what();
    }
    return "no FilterError";
}

// A missing field ends the run with an error instead of counting as a mismatch. Cards before it
// that matched, here Night Stalker, do not come back as a partial result.
TEST(CardFilter, ShortCardStopsTheRunAndNamesTheField) {
    CardList list;
    list.append(card("Night Stalker", "Black", "2B", "C", "Northlands", "Flying"));
    list.append(card("Tide Caller", "Blue", "1U", "U", "Southseas", ""));
    // A malformed record that ended after its Card # field.
    list.append(makeCard("Stone Warden", {"Green", "G", "Wall", "0/4", "", "", "", "C", "7"}, -1));
    list.append(card("Ember Fox", "Red", "1R", "C", "Northlands", ""));

    const FilterQuery byEdition = makeFilterQuery(kEdition, "north", kFilterBegins, kFilterAnd);
    EXPECT_EQ(filterErrorText(list, byEdition),
              "The card \"Stone Warden\" has no \"Edition\" field, so the filter stopped there.");
    // The count covers the cards before the failing one and leaves that one out: Stone Warden
    // stands at index 2, so two cards were examined.
    EXPECT_EQ(CardFilter().apply(list, list, false, byEdition).examined, 2u);

    // The same card passes a filter over a field it does have.
    const FilterQuery byColour = makeFilterQuery(kColor, "gr", kFilterBegins, kFilterAnd);
    EXPECT_EQ(names(filterCards(list, byColour)), std::vector<std::string>{"Stone Warden"});
}

TEST(CardFilter, ErrorForAFieldBeyondTheColumnsStillNamesIt) {
    CardList list;
    list.append(card("Ember Fox", "Red", "1R", "C", "Northlands", ""));
    // The query is built by hand because makeFilterQuery starts from one of the six choices and so
    // cannot yield field 12. With no column name to show, the message falls back to the number.
    EXPECT_EQ(filterErrorText(list, FilterQuery{12, {"x"}, kFilterBegins, kFilterAnd}),
              "The card \"Ember Fox\" has no \"field 12\" field, so the filter stopped there.");
}

// The table after a run: the shown cards, the whole catalogue, or what it showed before.
struct ApplyCase {
    // The flag unchanged is separate from fails because a failure has two outcomes: a run over the
    // shown cards leaves the table alone, while a run over the catalogue shows the whole
    // catalogue.
    const char* label;
    bool wholeCatalogue;
    Item item;
    const char* text;
    std::vector<std::string> shown;  // empty with `unchanged`
    bool unchanged;
    bool fails;
};

class ApplyFilterTable : public testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyFilterTable, LeavesTheTableAsItShould) {
    const ApplyCase& c = GetParam();
    CardList full = catalogue();
    // A malformed record that ended after its Card # field.
    full.append(makeCard("Stone Warden", {"Green", "G", "Wall", "0/4", "", "", "", "C", "7"}, -1));
    // The table shows these and is changed in place, as the window's own list is.
    CardList table;
    // Both pointers come from full, so the table shares its cards with the catalogue, and one of
    // them lacks the Edition field. An edition filter therefore fails over either list.
    table.append(full.ptrAt(2));  // Ember Fox
    table.append(full.ptrAt(8));  // Stone Warden
    CardFilter filter;
    const FilterRun run = filter.apply(table, full, c.wholeCatalogue,
                                       makeFilterQuery(c.item, c.text, kFilterBegins, kFilterAnd));
    EXPECT_EQ(run.error.has_value(), c.fails) << (run.error ? run.error->what() : "");
    EXPECT_EQ(run.shown == FilterRun::Shown::kAsBefore, c.unchanged);
    // The table is compared only after show, which is called for failed runs as well, since it is
    // what puts the chosen outcome into the table.
    filter.show(run, table, full);
    const std::vector<std::string> before{"Ember Fox", "Stone Warden"};
    EXPECT_EQ(names(table), c.unchanged ? before : c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyFilterTable,
    testing::Values(
        ApplyCase{"ShownCardsNarrowed", false, kMana, "1", {"Ember Fox"}, false, false},
        ApplyCase{"ShownCardsNarrowedToTheLast", false, kMana, "g", {"Stone Warden"}, false, false},
        ApplyCase{
            "CatalogueSearched", true, kMana, "2", {"Night Stalker", "Fire Giant"}, false, false},
        ApplyCase{"FailureOverShownCardsKeepsThem", false, kEdition, "north", {}, true, true},
        ApplyCase{"FailureOverCatalogueShowsIt",
                  true,
                  kEdition,
                  "north",
                  {"Night Stalker", "Tide Caller", "Ember Fox", "Fire Giant", "Inferno",
                   "Forest Elf", "Thorn Imp", "Sky Knight", "Stone Warden"},
                  false,
                  true}),
    [](const auto& p) { return std::string(p.param.label); });

// Colours repeat in a cycle of five, and two of the five begin with "bl". That gives 100000 / 5 *
// 2 = 40000 kept cards at positions that can be calculated.
TEST(CardFilter, HundredThousandCards) {
    const char* colours[] = {"Black", "Blue", "Red", "Green", "White"};
    CardList list;
    for (int i = 0; i < 100000; ++i)
        list.append(card(("Card " + std::to_string(i)).c_str(), colours[i % 5], "1", "C", "E", ""));

    CardFilter filter;
    const FilterRun run =
        filter.apply(list, list, false, makeFilterQuery(kColor, "bl", kFilterBegins, kFilterAnd));
    EXPECT_EQ(run.examined, 100000u);
    ASSERT_EQ(run.shown, FilterRun::Shown::kKept);
    CardList kept;
    filter.show(run, kept, list);
    ASSERT_EQ(kept.count(), 40000u);
    // ASSERT stops at the first wrong position, so one shifted card does not print tens of
    // thousands of failures.
    for (std::size_t k = 0; k < kept.count(); ++k) {
        // For k = 3 this gives 3 / 2 * 5 + 3 % 2 = 6, the Blue card of the second group of five.
        const std::size_t source = k / 2 * 5 + k % 2;  // Black and Blue stand first of every five
        ASSERT_EQ(kept.ptrAt(k), list.ptrAt(source)) << k;
    }
}

// A catalogue long enough to be tested in several parts, from a few values per field in an
// irregular mix; the cards at `short` end after their Card # field (no Edition).
CardList longCatalogue(const std::set<std::size_t>& shortCards = {}) {
    // The stop cases depend on this size: 199999 is written there as the last card.
    constexpr std::size_t kCount = 200000;
    const std::array<const char*, 8> colours{"Black", "Blue",      "Red", "Green",
                                             "White", "Red Green", "",    "ARTIFACT"};
    const std::array<const char*, 6> costs{"2RR", "1U", "RRR", "G", "", "1rg"};
    const std::array<const char*, 5> types{"Summon Beast", "Sorcery", "summon Wall", "Instant",
                                           " Summon Imp"};
    const std::array<const char*, 6> texts{"Flying", "First strike", "Flying, first strike",
                                           "",       "Trample",      "flying FIRST STRIKE"};
    const std::array<const char*, 3> rarities{"C", "U", "R"};
    CardStoreBuilder builder;
    // A fixed seed gives the same cards on every run, so a failure can be repeated. The keys and
    // the scans are also compared over identical data each time.
    std::uint32_t seed = 2024;
    const auto pick = [&seed](const auto& values) {
        // The unsigned arithmetic wraps at 2^32, which is well defined. The index is taken from
        // the upper bits because the low bits of such a generator repeat quickly: with eight
        // colours, the lowest three bits alone would cycle every eight draws.
        seed = seed * 1664525u + 1013904223u;
        return std::string_view(values[(seed >> 16) % values.size()]);
    };
    for (std::size_t i = 0; i < kCount; ++i) {
        builder.startCard("Card " + std::to_string(i));
        // A braced list is evaluated from left to right, so the draws happen in a fixed order.
        // They are made for short cards too, so leaving out an Edition field does not change the
        // values of later cards.
        const std::string_view fields[] = {pick(colours), pick(costs), pick(types),  "1/1",
                                           pick(texts),   "",          "A. Painter", pick(rarities),
                                           "1/1",         "Northlands"};
        // Nine fields are indexes 0 to 8, which leaves out index 9, the edition.
        const std::size_t kept = shortCards.contains(i) ? 9 : 10;
        for (std::size_t f = 0; f < kept; ++f) {
            builder.appendText(fields[f]);
            // Called for empty texts too, so that an empty field still counts as present and the
            // later ones keep their index.
            builder.endField();
        }
    }
    CardList list;
    list.appendAll(builder.finish(-1));
    return list;
}

// The cards that pass, tested one after the other.
std::vector<const Card*> passingOneByOne(const CardList& list, const FilterQuery& query) {
    // Serves as the reference for the long lists: one card at a time in list order, with no keys.
    // It must stay this simple, or it could share an error with the runs it checks.
    std::vector<const Card*> kept;
    for (const Card* c : list)
        if (CardPassesFilter(*c, query)) kept.push_back(c);
    return kept;
}

struct LongListCase {
    const char* label;
    Item item;
    const char* text;
    int matchMode;
    int andOrMode;
};

class FilterLongList : public testing::TestWithParam<LongListCase> {};

TEST_P(FilterLongList, KeepsWhatOneScanKeeps) {
    // Static, so the 200000 cards and their keys are built once and shared by the cases of this
    // table. The keys come second because they are made from the list. Both are const, so no case
    // can affect another.
    static const CardList list = longCatalogue();
    static const FilterKeys keys(list);
    const LongListCase& c = GetParam();
    const FilterQuery query = makeFilterQuery(c.item, c.text, c.matchMode, c.andOrMode);
    const std::vector<const Card*> expected = passingOneByOne(list, query);
    EXPECT_EQ(cardsOf(filterCards(list, query)), expected);
    EXPECT_EQ(cardsOf(filterCards(list, query, &keys)), expected) << "with the keys";
}

// One filter's runs over a long list, a short one and the long one again: each shows only its
// own cards, in a table that showed more or fewer before.
TEST(CardFilter, EachRunShowsTheCardsOfItsOwnList) {
    // Searching the colours for "e" keeps 7 of the 8 cards in the short list. The table therefore
    // shrinks from a long result to seven cards and grows again, and leftovers from the previous
    // run in the filter or the table would show up in the comparison.
    const CardList list = longCatalogue();
    const CardList few = catalogue();
    const FilterQuery query = makeFilterQuery(kColor, "e", kFilterContains, kFilterAnd);
    CardFilter filter;
    CardList table = list;
    for (const CardList* source : {&list, &few, &list}) {
        const FilterRun run = filter.apply(table, *source, true, query);
        filter.show(run, table, *source);
        EXPECT_EQ(cardsOf(table), passingOneByOne(*source, query));
    }
}

// Keys made from one list are not read for another: here the same cards in another order.
TEST(CardFilter, KeysOfAnotherListAreLeftAlone) {
    const CardList list = longCatalogue();
    const FilterKeys keys(list);
    std::vector<std::size_t> backwards(list.count());
    // Reversing puts card 199999 first. The count stays the same, so comparing sizes is not enough
    // to tell that the keys belong to another list, and reading them by position would keep the
    // wrong cards.
    for (std::size_t i = 0; i < backwards.size(); ++i) backwards[i] = backwards.size() - 1 - i;
    const CardList other = list.selection(backwards);
    const FilterQuery query = makeFilterQuery(kColor, "e", kFilterContains, kFilterAnd);
    EXPECT_EQ(cardsOf(filterCards(other, query, &keys)), passingOneByOne(other, query));
}

// The queries range from no card ("x" for rarity) to the full list ("north", since each generated
// card has the edition Northlands), with irregular mixes between. One of the types holds "Summon"
// only after a leading space, a near miss for the first query.
INSTANTIATE_TEST_SUITE_P(
    Queries, FilterLongList,
    testing::Values(
        LongListCase{"TypeBeginsWithSummon", kType, "summon", kFilterBegins, kFilterAnd},
        LongListCase{"ColourHoldsE", kColor, "e", kFilterContains, kFilterAnd},
        LongListCase{"ColourBeginsBlOrRed", kColor, "bl@red", kFilterBegins, kFilterOr},
        LongListCase{"ManaHoldsRr", kMana, "rr", kFilterContains, kFilterAnd},
        LongListCase{"TextBothPhrases", kText, "flying@first strike", kFilterContains, kFilterAnd},
        LongListCase{"RarityNone", kRarity, "x", kFilterBegins, kFilterOr},
        LongListCase{"EditionAll", kEdition, "north", kFilterBegins, kFilterAnd},
        LongListCase{"TrailingAtWithAnd", kColor, "bl@", kFilterBegins, kFilterAnd},
        LongListCase{"TrailingAtWithOr", kColor, "bl@", kFilterBegins, kFilterOr}),
    [](const auto& p) { return std::string(p.param.label); });

struct StopCase {
    const char* label;
    // A std::set sorts its members, so the order in which a case writes them has no effect. The
    // stop must be the smallest.
    std::set<std::size_t> shortCards;
    std::size_t stop;  // the first of them
};

class FilterLongListStops : public testing::TestWithParam<StopCase> {};

TEST_P(FilterLongListStops, AtTheFirstCardWithoutTheField) {
    const StopCase& c = GetParam();
    const CardList list = longCatalogue(c.shortCards);
    const FilterQuery byEdition = makeFilterQuery(kEdition, "north", kFilterBegins, kFilterAnd);
    // Cards are named after their index, so the name in the message shows which card stopped the
    // run. If a later part of the list reported its short card first, the name would differ.
    const std::string expected = "The card \"Card " + std::to_string(c.stop) +
                                 "\" has no \"Edition\" field, so the filter stopped there.";
    EXPECT_EQ(filterErrorText(list, byEdition), expected);

    const FilterKeys listKeys(list);
    // The cast lets the braced list deduce a single pointer type; a bare nullptr beside &listKeys
    // would not compile.
    for (const FilterKeys* keys : {static_cast<const FilterKeys*>(nullptr), &listKeys}) {
        SCOPED_TRACE(keys != nullptr ? "with the keys" : "without keys");
        CardFilter filter;
        // The list that must not be searched is passed empty, here the catalogue and below the
        // table. A run that read the wrong one would find no card and raise no error.
        const FilterRun overShown = filter.apply(list, CardList(), false, byEdition, keys);
        ASSERT_TRUE(overShown.error);
        EXPECT_EQ(overShown.error->what(), expected);
        // The index of the first short card equals the number of cards before it, so the same
        // number serves as name and count. It must be exact even if cards beyond the stop were
        // tested as well.
        EXPECT_EQ(overShown.examined, c.stop);
        EXPECT_EQ(overShown.shown, FilterRun::Shown::kAsBefore);
        const FilterRun overCatalogue = filter.apply(CardList(), list, true, byEdition, keys);
        ASSERT_TRUE(overCatalogue.error);
        EXPECT_EQ(overCatalogue.error->what(), expected);
        EXPECT_EQ(overCatalogue.examined, c.stop);
        ASSERT_EQ(overCatalogue.shown, FilterRun::Shown::kCatalogue);
        CardList table;
        filter.show(overCatalogue, table, list);
        EXPECT_EQ(cardsOf(table), cardsOf(list));

        // A field the short cards do have: no stop.
        const FilterQuery byColour = makeFilterQuery(kColor, "e", kFilterContains, kFilterAnd);
        const CardList kept = filterCards(list, byColour, keys);
        EXPECT_EQ(cardsOf(kept), passingOneByOne(list, byColour));
    }
}

// Short cards sit at both ends, alone far into the list, side by side around its middle, and
// spread out with the earliest not written first. In each case only the lowest index may be
// reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterLongListStops,
    testing::Values(StopCase{"FirstCard", {0, 150000}, 0}, StopCase{"LastCard", {199999}, 199999},
                    StopCase{"LateCardOnly", {150001}, 150001},
                    StopCase{"EarliestOfThreeApart", {190000, 120001, 150000}, 120001},
                    StopCase{"TwoInARow", {99999, 100000}, 99999}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tessar
