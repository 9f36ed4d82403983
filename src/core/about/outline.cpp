/*
 * Derives a window shape from a picture by walking the edge of its drawing. pictureOutline samples
 * the background colour, findStartPixel scans for the walk's start, and TraceOutline steps from
 * there, judging each move by the eight neighbours of the current point alone. Whatever goes wrong
 * on the way ends as an empty vector.
 */
#include "core/about/outline.h"

#include <algorithm>
#include <array>

namespace tessar {

namespace {

// The eight neighbours clockwise from straight above.
constexpr std::array<Point, 8> kNeighbours{{
    {0, -1},
    {1, -1},
    {1, 0},
    {1, 1},
    {0, 1},
    {-1, 1},
    {-1, 0},
    {-1, -1},
}};

}  // namespace

std::optional<Point> findStartPixel(const PixelGrid& picture, std::uint32_t background) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.colourAt(x, y) != background) return Point{x, y};
    return std::nullopt;
}

std::optional<std::vector<Point>> TraceOutline(const PixelGrid& picture, Point start,
                                               std::uint32_t background) {
    std::vector<Point> points;
    Point current = start;
    while (true) {
        // Tested before the push, so an outline of exactly the limit still succeeds if its next
        // step closes it; this also bounds the loop.
        if (points.size() == kMaxOutlinePoints) return std::nullopt;
        points.push_back(current);
        std::array<bool, 8> isBackground{};
        for (std::size_t k = 0; k < kNeighbours.size(); ++k)
            isBackground[k] = picture.colourAt(current.x + kNeighbours[k].x,
                                               current.y + kNeighbours[k].y) == background;
        // On the top left corner of a solid block, only the pair from up-right to right goes from
        // background to drawing, so the walk moves by (1, 0). A lone pixel has no such pair: next
        // stays on current, and the walk ends with one point.
        Point next = current;
        for (std::size_t k = 0; k < kNeighbours.size(); ++k) {
            const std::size_t second = (k + 1) % kNeighbours.size();
            if (isBackground[k] && !isBackground[second]) {
                next.x += kNeighbours[second].x;
                next.y += kNeighbours[second].y;
            }
        }
        // The list stays short (at most the limit), so a plain search is cheap enough.
        if (std::find(points.begin(), points.end(), next) != points.end()) return points;
        current = next;
    }
}

std::vector<Point> pictureOutline(const PixelGrid& picture) {
    const std::optional<std::uint32_t> background = picture.colourAt(1, 1);
    if (!background) return {};
    const std::optional<Point> start = findStartPixel(picture, *background);
    if (!start) return {};
    return TraceOutline(picture, *start, *background).value_or(std::vector<Point>{});
}

}  // namespace tessar
