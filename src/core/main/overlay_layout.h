#pragma once
// Where the texts painted over the screen while loading and closing stand, and the banner under
// the loading line: around the middle of the screen, the closing title beside the main window.

#include "core/pixels/geometry.h"

namespace tessar {

// Each place is a top-left corner in screen pixels. For a text "top" is the top edge of the
// letters, so the baseline lies one ascent lower.
struct OverlayLayout {
    Point loadingTitle;
    Point closingTitle;
    Point banner;
    Point fileLine;
    bool operator==(const OverlayLayout&) const = default;
};

inline constexpr int kLoadingBannerWidth = 300;
inline constexpr int kLoadingBannerHeight = 40;

// On a screen of the given size, with the widths of the loading title and of the file line, and
// the main window's left edge (relative to the screen).
OverlayLayout overlayLayout(int screenWidth, int screenHeight, int titleWidth, int fileLineWidth,
                            int mainWindowLeft);

}  // namespace tessar
