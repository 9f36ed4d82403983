/*
 * Tries each useful number of rows and keeps the one with the widest face. The printed face's
 * width and height must not be zero, as both are divisors.
 */
#include "core/hand/hand_layout.h"

#include <algorithm>

namespace tessar {

HandLayout handLayout(std::size_t cards, const HandSpace& space) {
    HandLayout best;
    best.faceWidth = -1;
    const std::size_t count = std::max<std::size_t>(cards, 1);
    for (std::size_t rows = 1; rows <= count; ++rows) {
        // Rounded up: 7 cards in 5 rows need 2 columns, but 2 columns fill only 4 rows, so 5 is
        // skipped.
        const std::size_t columns = (count + rows - 1) / rows;
        // Each row the same number of columns: more rows than that only lose height.
        if ((count + columns - 1) / columns != rows) continue;
        const int c = static_cast<int>(columns);
        const int r = static_cast<int>(rows);
        const int widthPerFace = (space.width - (c - 1) * space.gap) / c;
        const int heightPerFace = (space.height - (r - 1) * space.gap) / r - space.captionHeight;
        const int width =
            std::max(1, std::min({space.faceWidth, widthPerFace,
                                  heightPerFace * space.faceWidth / space.faceHeight}));
        // Strictly wider, so fewer rows win a tie; the first try always beats -1.
        if (width > best.faceWidth) best = {columns, rows, width, 0};
    }
    best.faceHeight = std::max(1, best.faceWidth * space.faceHeight / space.faceWidth);
    return best;
}

}  // namespace tessar
