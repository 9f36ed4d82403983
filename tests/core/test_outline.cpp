#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "core/about/outline.h"
#include "pixel_art.h"

namespace tessar {
namespace {

using test::PrintTo;

struct OutlineCase {
    const char* label;
    std::vector<std::string> picture;
    std::vector<Point> outline;
};

class PictureOutline : public testing::TestWithParam<OutlineCase> {};

TEST_P(PictureOutline, WalksTheEdge) {
    EXPECT_EQ(pictureOutline(pixelArt(GetParam().picture)), GetParam().outline);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureOutline,
    testing::Values(
        OutlineCase{"RectangleClockwiseFromTopLeft",
                    {".......", ".......", "..###..", "..###..", "..###..", "......."},
                    {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3}}},
        OutlineCase{"SinglePixel", {".....", ".....", "...#.", "....."}, {{3, 2}}},
        OutlineCase{
            "ThickL",
            {"........", "........", "..##....", "..##....", "..####..", "..####..", "........"},
            {{2, 2},
             {3, 2},
             {3, 3},
             {4, 4},
             {5, 4},
             {5, 5},
             {4, 5},
             {3, 5},
             {2, 5},
             {2, 4},
             {2, 3}}},
        // A thin stroke: the moves cut the inner corner through a background pixel, and at
        // the bar's foot the moves to either side cancel out, which ends the walk.
        OutlineCase{"ThinL",
                    {"........", "........", "..#.....", "..#.....", "..###...", "........"},
                    {{2, 2}, {2, 3}, {3, 3}, {4, 4}, {3, 4}}},
        // Any colour but the background's is drawing.
        OutlineCase{"GreyIsDrawing", {".....", ".....", "..gg.", "....."}, {{2, 2}, {3, 2}}},
        OutlineCase{"NoDrawing", {"....", "....", "...."}, {}},
        OutlineCase{"TooSmallForPixelOneOne", {"#."}, {}}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(FindStartPixel, ScansRowsFromTheTopThenColumnsFromTheLeft) {
    const PixelGrid picture = pixelArt({".....", "....#", ".#...", "#...."});
    EXPECT_EQ(findStartPixel(picture, 0xFFFFFF), (Point{4, 1}));
    EXPECT_EQ(findStartPixel(picture, 0x000000), (Point{0, 0}));
}

// The outline of a w x h rectangle has 2 (w + h) - 4 points; up to the limit the window
// takes the shape, past it the window stays rectangular.
TEST(TraceOutline, KeepsOutlinesUpToTheLimit) {
    const PixelGrid within = filledRectangle(600, 600, 2, 2, 501, 501);  // 2000 points
    const auto outline = TraceOutline(within, {2, 2}, 0xFFFFFF);
    ASSERT_TRUE(outline.has_value());
    EXPECT_EQ(outline->size(), 2000u);
    EXPECT_EQ(pictureOutline(within).size(), 2000u);

    const PixelGrid beyond = filledRectangle(600, 600, 2, 2, 502, 501);  // 2002 points
    EXPECT_FALSE(TraceOutline(beyond, {2, 2}, 0xFFFFFF).has_value());
    EXPECT_TRUE(pictureOutline(beyond).empty());
}

}  // namespace
}  // namespace tessar
