#pragma once
// A point and a rectangle in whole pixels (or printer dots), for every rule that places
// something: pictures' points, window and page layouts, the card face's clip rectangles.

#include <compare>

namespace tessar {

struct Point {
    int x = 0;
    int y = 0;
    friend auto operator<=>(const Point&, const Point&) = default;
};

// The rectangle of `width` x `height` pixels whose top-left pixel is (x, y).
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;

    // The rectangle from its left and top edges to its right and bottom ones, both exclusive.
    static constexpr Rect fromEdges(int left, int top, int right, int bottom) {
        return {left, top, right - left, bottom - top};
    }
};

}  // namespace tessar
