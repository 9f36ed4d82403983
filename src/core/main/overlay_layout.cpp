/*
 * Turns the screen size and the measured text widths into top-left corners by fixed offsets from
 * the middle; the file line starts 7 pixels below the banner's top.
 */
#include "core/main/overlay_layout.h"

namespace tessar {

OverlayLayout overlayLayout(int screenWidth, int screenHeight, int titleWidth, int fileLineWidth,
                            int mainWindowLeft) {
    const int w = screenWidth;
    const int h = screenHeight;
    return {
        .loadingTitle = {(w - titleWidth) / 2, h / 2 - 25},
        .closingTitle = {mainWindowLeft + 50, h / 2 - 25},
        .banner = {w / 2 - kLoadingBannerWidth / 2, h / 2 + 50},
        .fileLine = {w / 2 - fileLineWidth / 2, h / 2 + 57},
    };
}

}  // namespace tessar
