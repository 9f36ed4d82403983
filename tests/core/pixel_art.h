#pragma once
// Small test pictures written as rows of characters: '#' black, '.' white, 'g' grey.

#include <string>
#include <vector>

#include "core/pixels/pixel_grid.h"

namespace tessar {

inline PixelGrid pixelArt(const std::vector<std::string>& rows) {
    PixelGrid grid;
    grid.height = static_cast<int>(rows.size());
    grid.width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    for (const std::string& row : rows)
        for (const char c : row)
            grid.pixels.push_back(c == '#' ? 0x000000u : c == 'g' ? 0x808080u : 0xFFFFFFu);
    return grid;
}

// A white width x height picture with a black filled rectangle of w x h pixels at (left, top).
inline PixelGrid filledRectangle(int width, int height, int left, int top, int w, int h) {
    PixelGrid grid{width, height,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0xFFFFFFu)};
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            grid.pixels[static_cast<std::size_t>(y * width + x)] = 0;
    return grid;
}

}  // namespace tessar
