#pragma once
// Which colour the details panel gives a card's rarity.

#include <string_view>

namespace tessar {

enum class RarityColour { Black, Silver, Yellow, Unchanged };

// "C", "U" and "R" (exactly, after trimming codes 0..32 from both ends) are black, silver and
// yellow; anything else leaves the colour as the previous card set it.
RarityColour RarityColor(std::string_view rarity);

}  // namespace tessar
