/*
 * Finds the black lettering pixels and steps a counter whose value and sign-flipping delta give
 * each frame's colour.
 */
#include "core/main/lettering_glow.h"

namespace tessar {

namespace {

constexpr int kSteps = 40;

// base - delta * t / 40, rounded half to even, then its lowest eight bits.
int channel(int base, int delta, int t) {
    const int numerator = base * kSteps - delta * t;
    int quotient = numerator / kSteps;
    int remainder = numerator % kSteps;
    if (remainder < 0) {
        remainder += kSteps;
        --quotient;
    }
    // An exact half goes to the even neighbour: base 255, delta 255, t 4 gives 229 remainder 20,
    // so 230.
    if (2 * remainder > kSteps || (2 * remainder == kSteps && quotient % 2 != 0)) ++quotient;
    return ((quotient % 256) + 256) % 256;
}

}  // namespace

std::vector<Point> letteringPoints(const PixelGrid& picture) {
    std::vector<Point> points;
    for (int x = 0; x < picture.width; ++x)
        for (int y = 0; y < picture.height; ++y)
            if (picture.colourAt(x, y) == 0u) points.push_back({x, y});
    return points;
}

bool glowKeptOff(const std::filesystem::path& folder) {
    std::error_code error;
    // With the error code, a failed lookup returns false instead of throwing.
    return std::filesystem::exists(folder / "1.1", error);
}

std::optional<Rgb> LetteringGlow::tick() {
    ++m_t;
    std::optional<Rgb> colour;
    if (m_t >= 0)
        colour = Rgb{channel(kBase.red, m_delta.red, m_t), channel(kBase.green, m_delta.green, m_t),
                     channel(kBase.blue, m_delta.blue, m_t)};
    // Flipped only after the colour is computed, so t = 40 is still black and t = 41 gives red
    // 259, kept as 3.
    if (m_t == 40 || m_t == 80) m_delta = {-m_delta.red, -m_delta.green, -m_delta.blue};
    if (m_t == 80) m_t = -50;
    return colour;
}

}  // namespace tessar
