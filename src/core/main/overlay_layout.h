#pragma once
// Where the texts painted over the screen while loading and closing stand, and the banner under
// the loading line: around the middle of the screen, the closing title beside the main window.

namespace tessar {

// A top-left corner in screen pixels. For a text "top" is the top edge of the letters, so the
// baseline lies one ascent lower.
struct OverlayPoint {
    int x;
    int y;
    bool operator==(const OverlayPoint&) const = default;
};

struct OverlayLayout {
    OverlayPoint loadingTitle;
    OverlayPoint closingTitle;
    OverlayPoint banner;
    OverlayPoint fileLine;
    bool operator==(const OverlayLayout&) const = default;
};

inline constexpr int kLoadingBannerWidth = 300;
inline constexpr int kLoadingBannerHeight = 40;

// On a screen of the given size, with the widths of the loading title and of the file line, and
// the main window's left edge (relative to the screen).
OverlayLayout overlayLayout(int screenWidth, int screenHeight, int titleWidth, int fileLineWidth,
                            int mainWindowLeft);

}  // namespace tessar
