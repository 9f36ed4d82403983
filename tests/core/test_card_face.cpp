/*
 * Checks how a card becomes the ordered list of steps that draw its printed face. The colour word,
 * the wrapped rules text and the centred cost position are first tested alone, then whole step
 * lists are compared by order, pixel position, font and clip. Step order matters twice: it is the
 * drawing order, and for a card with too few fields it decides which missing index is reported.
 * The positions are fixed pixel values, so a change to the face's layout has to be carried into
 * these tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "core/print/card_face.h"

namespace tessar {
namespace {

using test::PrintTo;

// Field 0 Card Color, 1 Mana Cost, 2 Type & Class, 3 Pow/Tou, 4 Card Text, 7 Rarity.
Card cardWith(std::vector<std::string> fields) {
    return Card("Name", fields, -1);
}

// Ten fields are present so that no index is missing, and the cost alone is filled, so what
// follows the template and name steps comes from the cost.
Card cardWithCost(const std::string& cost) {
    return cardWith({"", cost, "", "", "", "", "", "", "", ""});
}

struct ColourCase {
    const char* label;
    const char* value;
    const char* word;
};

class ColourWordTable : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourWordTable, Reads) {
    EXPECT_EQ(ColourWord(GetParam().value), GetParam().word);
}

// A single letter is matched in either case, and one without a colour of its own, such as z, gives
// Multicolor. Longer values like Gold pass through unchanged, even "B " with its trailing blank,
// while XBR also gives Multicolor.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourWordTable,
    testing::Values(ColourCase{"LowerB", "b", "Black"}, ColourCase{"U", "U", "Blue"},
                    ColourCase{"L", "L", "Land"}, ColourCase{"R", "R", "Red"},
                    ColourCase{"G", "g", "Green"}, ColourCase{"W", "W", "White"},
                    ColourCase{"A", "a", "Artifact"}, ColourCase{"LowerZ", "z", "Multicolor"},
                    ColourCase{"LowerX", "x", "Multicolor"}, ColourCase{"XBR", "XBR", "Multicolor"},
                    ColourCase{"WordBlueStays", "Blue", "Blue"},
                    ColourCase{"WordLandStays", "Land", "Land"}, ColourCase{"Gold", "Gold", "Gold"},
                    ColourCase{"Slash", "Red/Green", "Red/Green"},
                    ColourCase{"LetterAndBlank", "B ", "B "}, ColourCase{"Empty", "", ""}),
    [](const auto& p) { return std::string(p.param.label); });

// A line ends at the first blank or carriage return once the text has reached the next multiple of
// 30 characters. The blank stays at the end of its line, while a carriage return is dropped,
// whether it breaks the line or not.
struct WrapCase {
    const char* label;
    std::string text;
    std::vector<std::string> lines;
};

class WrapTable : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTable, Breaks) {
    EXPECT_EQ(WrapCardText(GetParam().text), GetParam().lines);
}

const std::string k35 = std::string(35, 'a');

// The threshold counts from the start of the text, not of the line. With 35 letters and a blank,
// line one ends at 36; the blank after the 22 b's is character 59, one short of 60, so "cc " joins
// them and the break falls at 62.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTable,
    testing::Values(
        WrapCase{"Empty", "", {""}},
        WrapCase{
            "TwentyNineEndingInBlank", std::string(28, 'a') + " ", {std::string(28, 'a') + " "}},
        // The first line ends at the blank at 36; the second at the first blank from 60 on.
        WrapCase{"ThirtyFiveLettersThenWords",
                 k35 + " " + std::string(22, 'b') + " cc dd",
                 {k35 + " ", std::string(22, 'b') + " cc ", "dd"}},
        WrapCase{"CarriageReturnJoinsWords", "Flying\rHaste", {"FlyingHaste"}},
        WrapCase{"CarriageReturnPastThresholdBreaks",
                 std::string(30, 'a') + "\rb",
                 {std::string(30, 'a'), "b"}},
        WrapCase{"NoBlankStaysOneLine", std::string(70, 'a'), {std::string(70, 'a')}},
        WrapCase{"BlankAtThirtyBreaksThere",
                 std::string(29, 'a') + " b",
                 {std::string(29, 'a') + " ", "b"}},
        WrapCase{"EndingAtBreakLeavesEmptyLast",
                 std::string(29, 'a') + " ",
                 {std::string(29, 'a') + " ", ""}},
        // Characters count, not bytes: 29 two-byte letters and a three-byte one reach 30.
        WrapCase{"CharactersOutsideAsciiCountOnce",
                 "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ龍 Страж Камня",
                 {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ龍 ", "Страж Камня"}},
        WrapCase{"TwentyEightCharactersStayOnOneLine",
                 "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ Страж",
                 {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ Страж"}}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(WrapCardText, KeepsAtMostTwentyOneLines) {
    // Each chunk is 30 characters ending in a blank, so every chunk fills one line and 30 of them
    // exceed the limit. The last kept line must equal a plain chunk, which shows that the surplus
    // is dropped and not joined to it.
    std::string text;
    for (int i = 0; i < 30; ++i) text += std::string(29, 'w') + " ";
    const auto lines = WrapCardText(text);
    ASSERT_EQ(lines.size(), kMaxRulesLines);
    EXPECT_EQ(lines[20], std::string(29, 'w') + " ");
}

// Where the cost's characters land with the symbols on: text x or symbol index per slot.
struct CostCase {
    const char* label;
    const char* cost;
    std::vector<FaceStep> steps;
};

// Slot n of a cost starts at x = 66 + 16 * n, so the third character lands at 98. Text is placed
// at y 34, two pixels below the symbols.
FaceStep costText(char c, int x) {
    FaceStep step;
    step.kind = FaceStep::Kind::Text;
    step.text = std::string(1, c);
    step.x = x;
    step.y = 34;
    return step;
}

FaceStep symbol(int index, int x) {
    FaceStep step;
    step.kind = FaceStep::Kind::Symbol;
    step.symbol = index;
    step.x = x;
    step.y = 32;
    return step;
}

class CostTable : public testing::TestWithParam<CostCase> {};

TEST_P(CostTable, PlacesSlots) {
    // The card's name is not empty, so there are at least two steps in front to erase, even when
    // the cost itself draws little.
    std::vector<FaceStep> steps = CardFaceSteps(cardWithCost(GetParam().cost), true);
    // Template and name come first; the cost is all that follows with these fields.
    steps.erase(steps.begin(), steps.begin() + 2);
    EXPECT_EQ(steps, GetParam().steps);
}

// Each character uses up a slot even when it draws nothing: in "Y\xe9B" the first two slots stay
// empty and B still lands at 66 + 2 * 16 = 98. Only capitals become symbols here, with B, U, G, R
// and W at indexes 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, CostTable,
    testing::Values(
        CostCase{"TwoRedRed", "2RR", {costText('2', 66), symbol(3, 82), symbol(3, 98)}},
        CostCase{"XGreenGreen", "XGG", {costText('X', 66), symbol(2, 82), symbol(2, 98)}},
        CostCase{"OneWhiteBlue", "1WU", {costText('1', 66), symbol(4, 82), symbol(1, 98)}},
        CostCase{"LowerCaseLeavesSlots", "3bb", {costText('3', 66)}},
        CostCase{"Ten", "10", {costText('1', 66), costText('0', 82)}},
        CostCase{"Hybrid",
                 "(2/R)",
                 {costText('(', 66), costText('2', 82), costText('/', 98), symbol(3, 114),
                  costText(')', 130)}},
        CostCase{"OtherCapitalAndHighCode",
                 "Y\xe9"
                 "B",
                 {symbol(0, 98)}}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(CardFaceSteps, CostWithoutSymbolsIsOneCentredText) {
    // With symbols off the whole cost is a single step, "10" instead of one step per digit, so
    // template, name and cost make three.
    const auto steps = CardFaceSteps(cardWithCost("10"), false);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[2].kind, FaceStep::Kind::CentredText);
    EXPECT_EQ(steps[2].text, "10");
    EXPECT_EQ(steps[2].y, 33);
    EXPECT_EQ(steps[2].clip, (Rect::fromEdges(3, 32, 173, 48)));
}

TEST(CardFaceSteps, CentredCostLeftRoundsTowardsZero) {
    EXPECT_EQ(CentredCostLeft(12), 82);    // (173 - 12 - 3) / 2 + 3 = 79 + 3
    EXPECT_EQ(CentredCostLeft(13), 81);    // 157 / 2 = 78
    // A text wider than the face gets a negative left edge, so both its ends are cut: (173 - 200 -
    // 3) / 2 + 3 = -15 + 3 = -12.
    EXPECT_EQ(CentredCostLeft(200), -12);  // -33 / 2 = -16
}

TEST(CardFaceSteps, FullCardInDrawingOrder) {
    const Card card("Grizzly",
                    {"G", "1G", "Summon Bear", "2/2", "Flying\rHaste", "flavour", "artist", "C",
                     "12", "Northlands"},
                    3);
    const auto steps = CardFaceSteps(card, true);
    // A symbol step carries no text, so the G of the cost shows up as an empty string at y 32,
    // just as the template does at y 0. Flavour, artist, number and edition are filled in but
    // yield no steps.
    std::vector<std::pair<std::string, int>> seen;
    for (const auto& s : steps) seen.emplace_back(s.text, s.y);
    const std::vector<std::pair<std::string, int>> expected{
        {"", 0},      {"Grizzly", 4},      {"Green", 201}, {"1", 34},          {"", 32},
        {"2/2", 230}, {"Summon Bear", 51}, {"C", 4},       {"FlyingHaste", 66}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(steps[2].font, FaceFont::ColourWord);
    EXPECT_EQ(steps[2].clip, (Rect::fromEdges(3, 200, 173, 240)));
    EXPECT_EQ(steps[5].x, 151);
    EXPECT_EQ(steps[5].clip, (Rect::fromEdges(150, 229, 173, 243)));
    EXPECT_EQ(steps[6].font, FaceFont::Type);
    EXPECT_EQ(steps[6].clip, (Rect::fromEdges(3, 50, 173, 64)));
    EXPECT_EQ(steps[7].x, 161);
    EXPECT_EQ(steps[7].clip, (Rect::fromEdges(160, 3, 173, 19)));
    EXPECT_FALSE(steps[8].clip.has_value());
}

// Empty parts are left out, not drawn as empty text. This holds for the rules too, although
// WrapCardText returns one empty line for an empty text.
TEST(CardFaceSteps, EmptyFieldsGiveTheBareTemplate) {
    const auto steps = CardFaceSteps(Card("", std::vector<std::string>(10), -1), true);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, FaceStep::Kind::Template);
}

TEST(CardFaceSteps, RulesLinesStepDownFourteenPixels) {
    std::string text;
    for (int i = 0; i < 14; ++i) text += std::string(29, 'w') + " ";
    // The text ends exactly at a break, so wrapping leaves an empty 15th line, which gives no
    // step: 2 + 14 remain. Line n, counted from 0, sits at 66 + 14 * n, so n = 12 gives 234. Lines
    // below the face are still listed.
    const auto steps = CardFaceSteps(cardWith({"", "", "", "", text, "", "", "", "", ""}), true);
    ASSERT_EQ(steps.size(), 2u + 14u);
    EXPECT_EQ(steps[2].y, 66);
    EXPECT_EQ(steps[14].y, 234);  // the 13th line meets the frame's bottom line
    EXPECT_EQ(steps[15].y, 248);  // the 14th lies below the face
}

struct ShortCase {
    const char* label;
    std::size_t fields;
    const char* error;
};

class ShortCardTable : public testing::TestWithParam<ShortCase> {};

// The reported index follows the order in which fields are read, not their numbering. Two fields
// fail at 3 because power is read before type, and four fail at 7 because rarity is read before
// the rules text.
TEST_P(ShortCardTable, FailsAtFirstMissingFieldInReadingOrder) {
    const Card card("Short", std::vector<std::string>(GetParam().fields, "x"), -1);
    try {
        CardFaceSteps(card, true);
        FAIL() << "no error";
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortCardTable,
                         testing::Values(ShortCase{"NoFields", 0, "List index out of bounds (0)"},
                                         ShortCase{"One", 1, "List index out of bounds (1)"},
                                         ShortCase{"Two", 2, "List index out of bounds (3)"},
                                         ShortCase{"Three", 3, "List index out of bounds (3)"},
                                         ShortCase{"Four", 4, "List index out of bounds (7)"},
                                         ShortCase{"Seven", 7, "List index out of bounds (7)"}),
                         [](const auto& p) { return std::string(p.param.label); });

// Eight fields are enough because index 7 is the highest one required; twelve show that extra
// fields are accepted as well.
TEST(CardFaceSteps, EightFieldsPrint) {
    EXPECT_NO_THROW(CardFaceSteps(Card("Eight", std::vector<std::string>(8, "x"), -1), true));
    EXPECT_NO_THROW(CardFaceSteps(Card("Twelve", std::vector<std::string>(12, "x"), -1), true));
}

}  // namespace
}  // namespace tessar
