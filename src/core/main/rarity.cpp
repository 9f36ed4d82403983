/*
 * Compares the trimmed text with three capital letters, case included, so "c" or an empty rarity
 * gives Unchanged.
 */
#include "core/main/rarity.h"

#include "core/catalogue/text.h"

namespace tessar {

RarityColour RarityColor(std::string_view rarity) {
    const std::string_view trimmed = trimControls(rarity);
    if (trimmed == "C") return RarityColour::Black;
    if (trimmed == "U") return RarityColour::Silver;
    if (trimmed == "R") return RarityColour::Yellow;
    return RarityColour::Unchanged;
}

}  // namespace tessar
