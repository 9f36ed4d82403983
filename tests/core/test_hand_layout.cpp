#include <gtest/gtest.h>

#include "case_name.h"
#include "core/hand/hand_layout.h"

namespace tessar {
namespace {

using test::PrintTo;

struct LayoutCase {
    const char* label;
    std::size_t cards;
    int width;
    int height;
    HandLayout expected;
};

class HandFaces : public testing::TestWithParam<LayoutCase> {};

TEST_P(HandFaces, LargestFitInTheFewestRows) {
    const LayoutCase& c = GetParam();
    // Faces of 176 x 247, a caption of 20 pixels under each, 8 pixels between them.
    const HandLayout got = handLayout(c.cards, {c.width, c.height, 176, 247, 20, 8});
    EXPECT_EQ(got.columns, c.expected.columns);
    EXPECT_EQ(got.rows, c.expected.rows);
    EXPECT_EQ(got.faceWidth, c.expected.faceWidth);
    EXPECT_EQ(got.faceHeight, c.expected.faceHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandFaces,
    testing::Values(
        // 7 x 176 + 6 x 8 = 1280.
        LayoutCase{"SevenAtPrintedSize", 7, 1280, 267, {7, 1, 176, 247}},
        LayoutCase{"NeverAbovePrintedSize", 3, 4000, 4000, {3, 1, 176, 247}},
        // (1000 - 48) / 7 = 136 wide; two rows would be only (267 - 8) / 2 - 20 = 109 high.
        LayoutCase{"NarrowScreenScalesDown", 7, 1000, 267, {7, 1, 136, 190}},
        // One row: 78 wide; two rows of 4: 144 wide; three rows of 3: (600 - 16) / 3 - 20 = 174
        // high, so 123 wide.
        LayoutCase{"SquareSpaceTakesTwoRows", 7, 600, 600, {4, 2, 144, 202}},
        // Three rows of 3 give the printed size; four rows would too, the fewer rows win.
        LayoutCase{"TallSpaceTakesThreeRows", 7, 600, 1000, {3, 3, 176, 247}},
        LayoutCase{"OneCardInTheSpace", 1, 100, 1000, {1, 1, 100, 140}},
        LayoutCase{"NoRoomStillOnePixel", 20, 10, 10, {20, 1, 1, 1}},
        LayoutCase{"NoCards", 0, 1280, 267, {1, 1, 176, 247}}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tessar
