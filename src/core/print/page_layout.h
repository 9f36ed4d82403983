#pragma once
// How the deck is laid out on printed pages: cards per page, the page picture's size, where
// each card's face goes, and how large the page prints on a printer of a given resolution.

#include <cstddef>

#include "core/pixels/geometry.h"

namespace tessar {

struct PageLayout {
    bool scaled = false;  // "Scale cards": 8 larger cards instead of 15
    std::size_t perPage = 15;
    int columns = 5;
    int rows = 3;
    int pageWidth = 0;  // the page picture, in pixels
    int pageHeight = 0;
};

struct PrintTarget {
    int width = 0;  // printer dots from the printable area's corner
    int height = 0;
    bool operator==(const PrintTarget&) const = default;
};

// 5 x 3 cards on 940 x 781 pixels, or scaled 4 x 2 on 754 x 524.
PageLayout PageLayoutFor(bool scaleCards);

// The pages `cards` deck cards need (0 for none).
std::size_t PageCount(std::size_t cards, const PageLayout& layout);

// Top-left corner of the face in slot `slot` of a page: row by row, 10-pixel margin and gaps.
Point SlotOrigin(const PageLayout& layout, std::size_t slot);

// The rectangle the page picture is stretched into: the page's size times the whole number of
// printer dots per screen pixel in each direction, times 1.3 when scaled. A printer coarser
// than the screen counts as one dot per pixel, so its pages are not left blank.
PrintTarget PrintScale(const PageLayout& layout, int printerDpiX, int printerDpiY, int screenDpiX,
                       int screenDpiY);

}  // namespace tessar
