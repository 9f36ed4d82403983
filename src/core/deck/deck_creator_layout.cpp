#include "core/deck/deck_creator_layout.h"

namespace tessar {

DeckCreatorLayout deckCreatorLayout(int width, int height) {
    const Rect& list = kDeckListPlace;
    const Rect& panel = kDeckPanelPlace;
    // Twice the panel's centre, so that the fraction of the width loses nothing to rounding.
    const int centreTwice = (2 * panel.x + panel.width) * width / kDeckCreatorWidth;
    return {
        .list = {list.x, list.y, width - (kDeckCreatorWidth - list.width),
                 height - (kDeckCreatorHeight - list.height)},
        .panel = {(centreTwice - panel.width) / 2, height - (kDeckCreatorHeight - panel.y),
                  panel.width, panel.height},
    };
}

}  // namespace tessar
