// Where the Deck Creator's list and panel stand at a window size, and where the loading and
// closing texts stand on the screen.

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "core/deck/deck_creator_layout.h"
#include "core/main/overlay_layout.h"

namespace tessar {
namespace {

using test::PrintTo;

// Both expected rectangles read left, top, width, height.
struct DeckLayoutCase {
    const char* label;
    int width;
    int height;
    DeckCreatorLayout expected;
};

class DeckCreatorLayoutTable : public testing::TestWithParam<DeckLayoutCase> {};

TEST_P(DeckCreatorLayoutTable, ListFollowsTheEdgesAndPanelTheBottomAndCentre) {
    const DeckLayoutCase& c = GetParam();
    const DeckCreatorLayout layout = deckCreatorLayout(c.width, c.height);
    EXPECT_EQ(layout.list, c.expected.list);
    EXPECT_EQ(layout.panel, c.expected.panel);
}

// The list stops 9 short of the right edge and 117 short of the bottom, so 900 by 500 gives 891 by
// 383. The panel stays 473 by 65 with its top 102 above the bottom, 500 - 102 = 398. At width 1344
// the doubled centre is 1344 * 681 / 672 = 1362, and (1362 - 473) / 2 = 444.5 drops to 444.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeckCreatorLayoutTable,
    testing::Values(
        DeckLayoutCase{"DesignSize", 672, 318, {{0, 0, 663, 201}, {104, 216, 473, 65}}},
        // The centre stays at 681/1344 of the width: 900 * 681 / 672 = 912, (912 - 473) / 2.
        DeckLayoutCase{"Larger", 900, 500, {{0, 0, 891, 383}, {219, 398, 473, 65}}},
        DeckLayoutCase{"WiderOnly", 1344, 318, {{0, 0, 1335, 201}, {444, 216, 473, 65}}},
        DeckLayoutCase{"TallerOnly", 672, 1000, {{0, 0, 663, 883}, {104, 898, 473, 65}}}),
    [](const auto& p) { return std::string(p.param.label); });

struct OverlayCase {
    const char* label;
    int screenWidth;
    int screenHeight;
    int titleWidth;
    int fileLineWidth;
    // Moves the closing title only, which starts 50 to the right of it at any screen size: 622 +
    // 50 = 672. It may be negative.
    int mainWindowLeft;
    OverlayLayout expected;
};

class OverlayLayoutTable : public testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayLayoutTable, PlacesTextsAndBannerAroundTheScreenMiddle) {
    const OverlayCase& c = GetParam();
    const OverlayLayout layout = overlayLayout(c.screenWidth, c.screenHeight, c.titleWidth,
                                               c.fileLineWidth, c.mainWindowLeft);
    EXPECT_EQ(layout.loadingTitle, c.expected.loadingTitle);
    EXPECT_EQ(layout.closingTitle, c.expected.closingTitle);
    EXPECT_EQ(layout.banner, c.expected.banner);
    EXPECT_EQ(layout.fileLine, c.expected.fileLine);
}

// Tops count from half the screen height: 540 gives 515 for the titles, 590 for the banner and 597
// for the file line. The loading title halves the room left over, (1920 - 501) / 2 = 709, while
// the file line halves its own width first, 960 - 203 / 2 = 859, so one shared formula would move
// one of them by a pixel. With a title of 901 on 800, -50.5 is cut toward zero to -50.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayLayoutTable,
    testing::Values(
        OverlayCase{
            "FullHd", 1920, 1080, 501, 203, 622, {{709, 515}, {672, 515}, {810, 590}, {859, 597}}},
        // Odd sizes drop their halves; a line wider than the screen starts left of it.
        OverlayCase{"OddHeightWideLine",
                    1366,
                    767,
                    500,
                    1500,
                    0,
                    {{433, 358}, {50, 358}, {533, 433}, {-67, 440}}},
        OverlayCase{"TitleWiderThanTheScreen",
                    800,
                    600,
                    901,
                    0,
                    -20,
                    {{-50, 275}, {30, 275}, {250, 350}, {400, 357}}}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tessar
