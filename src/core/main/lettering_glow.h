#pragma once
// The lettering glow in the details panel's corner: which pixels of the lettering picture it
// paints, and their colour at every tick of its timer.

#include <filesystem>
#include <optional>
#include <vector>

#include "core/pixels/geometry.h"
#include "core/pixels/pixel_grid.h"
#include "core/rgb.h"

namespace tessar {

// The black pixels (colour 0) of the lettering picture, column by column from the left and
// top to bottom within a column.
std::vector<Point> letteringPoints(const PixelGrid& picture);

// True when the folder holds an entry named "1.1", which keeps the glow from starting.
bool glowKeptOff(const std::filesystem::path& folder);

class LetteringGlow {
public:
    // The details panel's colour, from which the lettering fades to black and back.
    static constexpr Rgb kBase{128, 128, 255};
    // t counts 1 to 80 and then -49 to 0: 130 ticks.
    static constexpr int kCycleTicks = 130;

    int t() const { return m_t; }

    // One tick: the colour of the lettering in this frame, or nothing when the frame shows the
    // panel's colour alone. Each channel is base - delta * t / 40, rounded half to even and
    // kept to its lowest eight bits, so on the way back the values wrap past 255.
    std::optional<Rgb> tick();

private:
    int m_t = 0;
    // Base less black, negated at t = 40 and at t = 80.
    Rgb m_delta = kBase;
};

}  // namespace tessar
