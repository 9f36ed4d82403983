#pragma once
// Where the Deck Creator's list and button panel stand at a given window size: the list follows
// all four edges, the panel keeps its distance from the bottom and its centre at the same
// fraction of the width.

#include "core/pixels/geometry.h"

namespace tessar {

// The design size, which is also the smallest size, and the design places.
inline constexpr int kDeckCreatorWidth = 672;
inline constexpr int kDeckCreatorHeight = 318;
inline constexpr Rect kDeckListPlace{0, 0, 663, 201};
inline constexpr Rect kDeckPanelPlace{104, 216, 473, 65};

struct DeckCreatorLayout {
    Rect list;
    Rect panel;
    bool operator==(const DeckCreatorLayout&) const = default;
};

DeckCreatorLayout deckCreatorLayout(int width, int height);

}  // namespace tessar
