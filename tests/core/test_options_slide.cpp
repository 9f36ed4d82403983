/*
 * Runs the options slide click by click and tick by tick and compares every position it passes. A
 * click picks the direction from the present position and starts the movement; each tick then
 * moves by the current step until the slide lies exactly on its open or shut place and stops. The
 * step is kept between ticks, so a click in mid-movement is a case of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "core/main/options_slide.h"

namespace tessar {
namespace {

using test::PrintTo;

struct SlideCase {
    const char* label;
    // Ticks let run after each click (the slide may end sooner); the first click is made shut.
    std::vector<int> ticksAfterClicks;
    std::vector<int> ys;  // y after every tick, over all clicks
    int restY;
};

class OptionsSlideRun : public testing::TestWithParam<SlideCase> {};

TEST_P(OptionsSlideRun, FollowsTheStepsAndStopsAtItsPlace) {
    const SlideCase& c = GetParam();
    OptionsSlide slide;
    std::vector<int> ys;
    for (const int ticks : c.ticksAfterClicks) {
        slide.click();
        // Stopping with the slide keeps the resting position from being recorded again and again;
        // 100 ticks are simply more than a full run needs.
        for (int i = 0; i < ticks && slide.running(); ++i) {
            const bool ended = slide.tick();
            // tick() reports true just on the tick that ends the movement.
            EXPECT_EQ(ended, !slide.running());
            ys.push_back(slide.y());
        }
    }
    EXPECT_EQ(ys, c.ys);
    EXPECT_FALSE(slide.running());
    EXPECT_EQ(slide.y(), c.restY);
}

// Opening starts at -12 and weakens by 1 after every two ticks: 232, 220, 208, 197, 186. Shutting
// starts at 1 and grows by 2 after every two: 88, 89, 90, 93, 96. A step past the end is cut to
// it, as in 216 + 17 = 233, which becomes 232. A click above 150 opens and one below 150 shuts, so
// at 160 the slide turns back with 160 - 12 = 148.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsSlideRun,
    testing::Values(
        SlideCase{
            "ShutToOpen",
            {100},
            {220, 208, 197, 186, 176, 166, 157, 148, 140, 132, 125, 118, 112, 106, 101, 96, 92, 88},
            OptionsSlide::kOpenY},
        SlideCase{
            "OpenThenShutEndsAt232",
            {100, 100},
            {220, 208, 197, 186, 176, 166, 157, 148, 140, 132, 125, 118, 112, 106, 101, 96,  92, 88,
             89,  90,  93,  96,  101, 106, 113, 120, 129, 138, 149, 160, 173, 186, 201, 216, 232},
            OptionsSlide::kShutY},
        SlideCase{"ClickWhileOpeningRestartsAtFullSpeed",
                  {3, 100},
                  {220, 208, 197, 185, 173, 162, 151, 141, 131, 122, 113, 105, 97, 90, 88},
                  OptionsSlide::kOpenY},
        SlideCase{"ClickWhileShuttingPastTheMiddleTurnsBack",
                  {100, 12, 100},
                  {220, 208, 197, 186, 176, 166, 157, 148, 140, 132, 125, 118, 112,
                   106, 101, 96,  92,  88,  89,  90,  93,  96,  101, 106, 113, 120,
                   129, 138, 149, 160, 148, 136, 125, 114, 104, 94,  88},
                  OptionsSlide::kOpenY},
        // The second click lands at 148 and slides down to exactly 150 with the step grown to
        // 3; the third click there keeps that step instead of choosing a direction.
        SlideCase{"ClickAtExactly150KeepsTheStep",
                  {8, 2, 100},
                  {220, 208, 197, 186, 176, 166, 157, 148, 149, 150, 153,
                   156, 161, 166, 173, 180, 189, 198, 209, 220, 232},
                  OptionsSlide::kShutY}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(OptionsSlide, StartsShutAndStillUntilClicked) {
    OptionsSlide slide;
    EXPECT_EQ(slide.y(), OptionsSlide::kShutY);
    EXPECT_FALSE(slide.running());
    // Without a click a tick neither moves the slide nor reports an end.
    EXPECT_FALSE(slide.tick());
    EXPECT_EQ(slide.y(), OptionsSlide::kShutY);

    slide.click();
    EXPECT_TRUE(slide.running());
    EXPECT_EQ(slide.step(), -12);
}

}  // namespace
}  // namespace tessar
