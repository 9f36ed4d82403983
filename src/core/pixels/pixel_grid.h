#pragma once
// A picture as plain data, for the rules that read or make pixels: the about box's outline,
// the lettering glow's points and the edition icons.

#include <cstdint>
#include <optional>
#include <vector>

namespace tessar {

// Colours are 0xRRGGBB, or 0xAARRGGBB in a picture with alpha, row by row from the top-left
// pixel.
struct PixelGrid {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool alpha = false;

    // The colour at (x, y); nothing outside the picture.
    std::optional<std::uint32_t> colourAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

}  // namespace tessar
