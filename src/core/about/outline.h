#pragma once
// The outer edge of the about picture's drawing, walked pixel by pixel, which becomes the about
// box's window shape.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/pixels/geometry.h"
#include "core/pixels/pixel_grid.h"

namespace tessar {

inline constexpr std::size_t kMaxOutlinePoints = 2001;

// The first pixel, row by row from the top and left to right within a row, whose colour is not
// `background`; nothing when every pixel has that colour.
std::optional<Point> findStartPixel(const PixelGrid& picture, std::uint32_t background);

// Walks the drawing's edge from `start`: at each point every pair of clockwise-neighbouring
// neighbours that goes from background to drawing moves the next point one pixel towards the
// second of the pair, all moves added up; the walk ends at a point already met. A position
// outside the picture never counts as background. Nothing when the outline would need more than
// kMaxOutlinePoints points.
std::optional<std::vector<Point>> TraceOutline(const PixelGrid& picture, Point start,
                                               std::uint32_t background);

// The window shape of a picture: the background is the colour of pixel (1, 1), the walk starts
// at the first drawing pixel. Empty when the window should stay rectangular: a picture smaller
// than 2 x 2, one without any drawing, or an outline over the limit.
std::vector<Point> pictureOutline(const PixelGrid& picture);

}  // namespace tessar
