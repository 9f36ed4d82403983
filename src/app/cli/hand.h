#pragma once
// tessar-cli hand and odds: a sample hand of a deck, and its exact opening odds.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

#include "core/hand/sample_hand.h"

namespace tessar {

// The odds write a line per land count, so the hand size has a bound.
inline constexpr std::size_t kLargestHandSize = 1000;

struct HandRequest {
    std::filesystem::path deck;
    std::filesystem::path folder;
    std::size_t size = kOpeningHandSize;
    std::size_t draws = 0;              // hand only
    std::optional<std::uint64_t> seed;  // hand only; a random one, told on `err`, when none
};

// The names of the hand's cards in deal order, then of each draw, one a line.
int runHand(const HandRequest& request, std::ostream& out, std::ostream& err);

// The land table, "lands<TAB>k<TAB>percent" for k = 0 to the hand size, then for each distinct
// card in deck order "NAME<TAB>first<TAB>p1...p10" and "NAME<TAB>second<TAB>...".
int runOdds(const HandRequest& request, std::ostream& out, std::ostream& err);

}  // namespace tessar
