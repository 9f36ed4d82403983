#pragma once
// The exact chances of a sample hand by the hypergeometric law: how many lands an opening hand
// holds, and by which turn a card of the deck has been seen. Chances stay exact fractions; only
// their text, at the edge, is rounded.

#include <gmpxx.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"

namespace tessar {

using Chance = mpq_class;

inline constexpr std::size_t kOddsTurns = 10;

// The chance that `seen` cards taken at random from a deck of `deckSize` cards hold exactly
// `hits` of its `copies` marked cards. Seeing more cards than the deck holds sees the deck.
Chance exactlyChance(std::size_t deckSize, std::size_t copies, std::size_t seen, std::size_t hits);
// The chance that they hold at least one of the marked cards.
Chance atLeastOneChance(std::size_t deckSize, std::size_t copies, std::size_t seen);

// The chance of at least one copy by turns 1 to 10: going first there is no draw on turn 1, so
// by turn t the player has seen the hand and t - 1 draws; going second, the hand and t draws.
struct TurnChances {
    std::array<Chance, kOddsTurns> first;
    std::array<Chance, kOddsTurns> second;
};
TurnChances turnChances(std::size_t deckSize, std::size_t copies, std::size_t handSize);

struct CardOdds {
    std::string_view name;  // the name of the deck's cards, which outlive the odds
    std::size_t copies = 0;
    TurnChances turns;
};

struct DeckOdds {
    // Exactly k lands in the opening hand, for k = 0 to the hand size.
    std::vector<Chance> lands;
    Chance twoToFourLands;
    // Each distinct card name in the order the deck first holds it.
    std::vector<CardOdds> cards;
};

// A land is a card the Statistics window lists under "Lands:"; cards are the same card when
// their names are equal byte for byte.
DeckOdds deckOdds(const CardList& deck, std::size_t handSize);

// The copies of the card named `name` in the deck (0 when it holds none).
std::size_t copiesNamed(const CardList& deck, std::string_view name);

// A chance as a percentage with one decimal and a point, rounded half up: 1/8 is "12.5".
std::string percentText(const Chance& chance);

}  // namespace tessar
