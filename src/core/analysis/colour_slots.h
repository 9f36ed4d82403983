#pragma once
// How the Deck colors window sorts a deck by the colour letters of each card's Mana Cost, and
// which rows and lines a pick in its "Multicolor" list gives.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/analysis/analysis_pass.h"
#include "core/pixels/geometry.h"
#include "core/rgb.h"
#include "core/user_text.h"

namespace tessar {

// The lists in window order, by their captions: one per colour, then "Multicolor".
inline constexpr std::size_t kColourCount = 5;
inline constexpr std::size_t kMulticolourList = 5;
inline constexpr std::array<std::string_view, kColourCount + 1> kColourCaptions{
    userText("core", "Red"),  userText("core", "Black"), userText("core", "White"),
    userText("core", "Blue"), userText("core", "Green"), userText("core", "Multicolor")};

// A card goes once into each colour whose letter (either case) its cost holds, and into
// "Multicolor" too when it holds two or more. Labels read "N cards"; a card too short to read
// stops the sort there and leaves every label empty.
AnalysisPass sortByColour(const CardList& deck);

// Every pick line runs from kPickLineStart to (its colour's end x, kPickLineEndY).
inline constexpr Point kPickLineStart{306, 190};
inline constexpr int kPickLineEndY = 146;
inline constexpr int kPickLineWidth = 2;

struct PickLine {
    int endX = 0;
    Rgb colour;
    bool operator==(const PickLine&) const = default;
};

struct MulticolourPick {
    // Per colour list, the first row whose name equals the picked one ignoring case.
    std::array<std::optional<std::size_t>, kColourCount> rows;
    // One line per capital R, B, W, U or G of the cost of the last deck card of exactly that
    // name, in the order of the cost's characters.
    std::vector<PickLine> lines;
};

// `colours` is the sort of `deck`; throws ListIndexError when that card is too short to have a
// cost.
MulticolourPick pickMulticolour(std::string_view name, const AnalysisPass& colours,
                                const CardList& deck);

}  // namespace tessar
