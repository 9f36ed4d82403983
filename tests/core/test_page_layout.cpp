/*
 * Checks the arithmetic of printing cards in pages: how many pages are needed, where a card stands
 * on its page and how large the page becomes on the printer. The flag given to PageLayoutFor
 * chooses one of two layouts, and the other calculations take that layout as input, so the cases
 * run through both. Positions and page sizes are in unstretched units; PrintScale alone turns them
 * into printer units.
 */
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "core/print/page_layout.h"

namespace tessar {
namespace {

using test::PrintTo;

// The sizes follow from a margin of 10 and cells of 186 by 257: five columns and three rows give
// 10 + 5 * 186 = 940 and 10 + 3 * 257 = 781, four columns and two rows give 754 and 524.
TEST(PageLayout, SizesOfBothLayouts) {
    const PageLayout plain = PageLayoutFor(false);
    EXPECT_EQ(plain.perPage, 15u);
    EXPECT_EQ(plain.pageWidth, 940);
    EXPECT_EQ(plain.pageHeight, 781);
    const PageLayout scaled = PageLayoutFor(true);
    EXPECT_EQ(scaled.perPage, 8u);
    EXPECT_EQ(scaled.pageWidth, 754);
    EXPECT_EQ(scaled.pageHeight, 524);
}

struct CountCase {
    const char* label;
    std::size_t cards;
    bool scaled;
    std::size_t pages;
};

class PageCountTable : public testing::TestWithParam<CountCase> {};

TEST_P(PageCountTable, RoundsUp) {
    EXPECT_EQ(PageCount(GetParam().cards, PageLayoutFor(GetParam().scaled)), GetParam().pages);
}

// A page begun counts in full, so 9 cards at 8 a page need 2, while no cards need no page.
INSTANTIATE_TEST_SUITE_P(Cases, PageCountTable,
                         testing::Values(CountCase{"Empty", 0, false, 0},
                                         CountCase{"FifteenPlain", 15, false, 1},
                                         CountCase{"SixteenPlain", 16, false, 2},
                                         CountCase{"FifteenScaled", 15, true, 2},
                                         CountCase{"EightScaled", 8, true, 1},
                                         CountCase{"NineScaled", 9, true, 2}),
                         [](const auto& p) { return std::string(p.param.label); });

struct SlotCase {
    const char* label;
    bool scaled;
    // Counts from 0 on its own page, so it stays below perPage.
    std::size_t slot;
    Point origin;
};

class SlotTable : public testing::TestWithParam<SlotCase> {};

TEST_P(SlotTable, FillsRowByRow) {
    EXPECT_EQ(SlotOrigin(PageLayoutFor(GetParam().scaled), GetParam().slot), GetParam().origin);
}

// Slot 7 of the plain layout lies in row 7 / 5 = 1 and column 7 % 5 = 2, at 10 + 2 * 186 = 382 and
// 10 + 257 = 267. With four columns slot 4 already opens the second row.
INSTANTIATE_TEST_SUITE_P(Cases, SlotTable,
                         testing::Values(SlotCase{"First", false, 0, {10, 10}},
                                         SlotCase{"FifthColumn", false, 4, {754, 10}},
                                         SlotCase{"Seven", false, 7, {382, 267}},
                                         SlotCase{"Last", false, 14, {754, 524}},
                                         SlotCase{"ScaledSecondRow", true, 4, {10, 267}},
                                         SlotCase{"ScaledLast", true, 7, {568, 267}}),
                         [](const auto& p) { return std::string(p.param.label); });

struct ScaleCase {
    const char* label;
    bool scaled;
    int printerX;
    int printerY;
    // Used for both directions; only the printer's resolution differs between them.
    int screen;
    PrintTarget target;
};

class PrintScaleTable : public testing::TestWithParam<ScaleCase> {};

TEST_P(PrintScaleTable, StretchesPage) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(PrintScale(PageLayoutFor(c.scaled), c.printerX, c.printerY, c.screen, c.screen),
              c.target);
}

// The factor is a whole number: 600 / 96 = 6.25 counts as 6, and 940 * 6 = 5640. The scaled layout
// is enlarged by a further 1.3 with the fraction dropped: 754 * 6 * 1.3 = 5881.2 gives 5881. A
// screen resolution of 0 leads to factor 1 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintScaleTable,
    testing::Values(ScaleCase{"Dpi600DropsTheFraction", false, 600, 600, 96, {5640, 4686}},
                    ScaleCase{"Dpi600Scaled", true, 600, 600, 96, {5881, 4087}},
                    ScaleCase{"Dpi300", false, 300, 300, 96, {2820, 2343}},
                    ScaleCase{"DifferentAcrossAndDown", false, 600, 300, 96, {5640, 2343}},
                    // A coarser printer than the screen still gets the page, not a blank one.
                    ScaleCase{"Dpi72CountsAsOne", false, 72, 72, 96, {940, 781}},
                    ScaleCase{"Dpi72ScaledCountsAsOne", true, 72, 72, 96, {980, 681}},
                    ScaleCase{"NoScreenResolution", false, 600, 600, 0, {940, 781}}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tessar
