/*
 * Builds the page picture's measures from the fixed face size, then converts them to printer dots.
 * The layout made by PageLayoutFor feeds the other functions, so one print job must pass the same
 * layout to all of them.
 */
#include "core/print/page_layout.h"

#include <algorithm>
#include <cmath>

#include "core/print/card_face.h"

namespace tessar {

namespace {

constexpr int kGap = 10;
constexpr double kScaledSize = 1.3;

// Whole-number division drops the remainder: 600 over 96 dpi gives 6. An unknown screen resolution
// of 0 gives 1 instead of dividing by zero.
int dotsPerPixel(int printerDpi, int screenDpi) {
    return screenDpi > 0 ? std::max(1, printerDpi / screenDpi) : 1;
}

// Rounded to the nearest whole dot, halves to even.
int scaledDots(int pixels, int factor, bool scaled) {
    const double dots = static_cast<double>(pixels) * factor;
    return scaled ? static_cast<int>(std::nearbyint(dots * kScaledSize)) : static_cast<int>(dots);
}

}  // namespace

PageLayout PageLayoutFor(bool scaleCards) {
    PageLayout layout;
    layout.scaled = scaleCards;
    layout.columns = scaleCards ? 4 : 5;
    layout.rows = scaleCards ? 2 : 3;
    layout.perPage = static_cast<std::size_t>(layout.columns * layout.rows);
    layout.pageWidth = layout.columns * kFaceWidth + (layout.columns + 1) * kGap;
    layout.pageHeight = layout.rows * kFaceHeight + (layout.rows + 1) * kGap;
    return layout;
}

// Rounds up, so 16 cards at 15 a page need 30 / 15 = 2 pages; perPage must not be 0.
std::size_t PageCount(std::size_t cards, const PageLayout& layout) {
    return (cards + layout.perPage - 1) / layout.perPage;
}

// Slots count from 0: with 5 columns, slot 7 is column 2 of row 1, at (382, 267).
Point SlotOrigin(const PageLayout& layout, std::size_t slot) {
    const auto columns = static_cast<std::size_t>(layout.columns);
    return {kGap + static_cast<int>(slot % columns) * (kFaceWidth + kGap),
            kGap + static_cast<int>(slot / columns) * (kFaceHeight + kGap)};
}

PrintTarget PrintScale(const PageLayout& layout, int printerDpiX, int printerDpiY, int screenDpiX,
                       int screenDpiY) {
    return {scaledDots(layout.pageWidth, dotsPerPixel(printerDpiX, screenDpiX), layout.scaled),
            scaledDots(layout.pageHeight, dotsPerPixel(printerDpiY, screenDpiY), layout.scaled)};
}

}  // namespace tessar
