/*
 * Checks the colours of the glow over its cycle, the pixels picked out of a lettering picture and
 * the marker file that keeps the glow off. A colour depends on how many ticks came before it, so
 * the colour cases replay a fresh glow from the start and look at the last frame. A tick gives no
 * colour while the glow rests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/main/lettering_glow.h"
#include "pixel_art.h"
#include "temp_folder.h"

namespace tessar {
namespace {

using test::PrintTo;

// The colours of the first `ticks` ticks of a fresh glow; index 0 is tick 1.
std::vector<std::optional<Rgb>> run(int ticks) {
    LetteringGlow glow;
    std::vector<std::optional<Rgb>> frames;
    for (int i = 0; i < ticks; ++i) frames.push_back(glow.tick());
    return frames;
}

struct TickCase {
    const char* label;
    // Counts from 1; with 0 the run would be empty and back() on it undefined.
    int tick;
    std::optional<Rgb> colour;
};

class GlowTick : public testing::TestWithParam<TickCase> {};

TEST_P(GlowTick, PaintsTheColour) {
    EXPECT_EQ(run(GetParam().tick).back(), GetParam().colour);
}

// The values fit 128, 128, 255 in fortieths: tick 4 leaves 36 parts, 36 * 3.2 = 115.2 and 36 *
// 6.375 = 229.5. Tick 41 jumps to 81 parts, and tick 80 has 120, where blue is 765 - 512 = 253.
INSTANTIATE_TEST_SUITE_P(Cases, GlowTick,
                         testing::Values(TickCase{"First", 1, Rgb{125, 125, 249}},
                                         // Blue 229.5 and 178.5: halves go to the even number.
                                         TickCase{"HalfUpToEven", 4, Rgb{115, 115, 230}},
                                         TickCase{"HalfDownToEven", 12, Rgb{90, 90, 178}},
                                         TickCase{"Black", 40, Rgb{0, 0, 0}},
                                         // 259.2, 259.2 and 516.375 keep their lowest eight bits.
                                         TickCase{"WrapsPast255", 41, Rgb{3, 3, 4}},
                                         TickCase{"WrappedHalfToEven", 52, Rgb{38, 38, 74}},
                                         TickCase{"NearlyThePanel", 80, Rgb{128, 128, 253}},
                                         TickCase{"RestBegins", 81, std::nullopt},
                                         TickCase{"RestEnds", 129, std::nullopt},
                                         TickCase{"ZeroShowsThePanel", 130, LetteringGlow::kBase},
                                         TickCase{"NextCycle", 131, Rgb{125, 125, 249}}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(LetteringGlow, RepeatsEvery130Ticks) {
    const auto frames = run(3 * LetteringGlow::kCycleTicks);
    // The bound keeps the later frame inside the vector, so the last cycle is only compared
    // against.
    for (std::size_t i = 0; i + LetteringGlow::kCycleTicks < frames.size(); ++i)
        EXPECT_EQ(frames[i], frames[i + LetteringGlow::kCycleTicks]) << "tick " << i + 1;
    // Counts the frames without a colour: ticks 81 to 129 of a cycle, which makes 49.
    int plain = 0;
    for (const auto& frame : frames) plain += frame.has_value() ? 0 : 1;
    EXPECT_EQ(plain, 3 * 49);

    LetteringGlow glow;
    for (int i = 0; i < LetteringGlow::kCycleTicks; ++i) glow.tick();
    EXPECT_EQ(glow.t(), 0);
    glow.tick();
    EXPECT_EQ(glow.t(), 1);
}

TEST(LetteringPoints, BlackPixelsByColumnThenRow) {
    const PixelGrid picture = pixelArt({"#..#", ".g.#", "##.."});
    // Column 2 has no black pixel and the grey one at 1, 1 is left out.
    const std::vector<Point> expected{{0, 0}, {0, 2}, {1, 2}, {3, 0}, {3, 1}};
    EXPECT_EQ(letteringPoints(picture), expected);
}

TEST(GlowKeptOff, ByAFileNamedOneDotOneInTheFolder) {
    TempFolder folder;
    EXPECT_FALSE(glowKeptOff(folder.path()));
    // The near misses are checked before 1.1 exists, since afterwards the answer would be true
    // anyway.
    folder.write("1.10", "");
    folder.write("11", "");
    EXPECT_FALSE(glowKeptOff(folder.path()));
    folder.write("1.1", "");
    EXPECT_TRUE(glowKeptOff(folder.path()));
    // A folder that does not exist counts as one without the marker.
    EXPECT_FALSE(glowKeptOff(folder.path() / "missing"));
}

}  // namespace
}  // namespace tessar
