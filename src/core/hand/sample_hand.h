#pragma once
// A sample hand dealt from a shuffled deck: the opening deal, one card per draw, and mulligans
// that deal again with one card fewer.

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace tessar {

inline constexpr std::size_t kOpeningHandSize = 7;

class SampleHand {
public:
    // Deals the first hand of `handSize` (at least 1) cards from a deck of `deckSize` cards; a
    // smaller deck is dealt whole. The same seed deals the same hands.
    SampleHand(std::size_t deckSize, std::uint64_t seed, std::size_t handSize = kOpeningHandSize);

    // The positions in the deck of the cards in hand, in the order they were dealt and drawn.
    std::span<const std::size_t> hand() const { return {m_order.data(), m_inHand}; }
    std::size_t libraryCount() const { return m_order.size() - m_inHand; }
    // The number of cards the last deal was meant to have (the deck may have held fewer).
    std::size_t dealSize() const { return m_dealSize; }

    // Takes the top card of the library into the hand; false when the library is empty.
    bool draw();
    // Shuffles the whole deck and deals a hand of the opening size.
    void newHand();
    // Shuffles the whole deck and deals one card fewer than the last deal, never fewer than 1.
    void mulligan();

private:
    void deal(std::size_t size);

    std::mt19937_64 m_engine;
    std::size_t m_openingSize;
    std::size_t m_dealSize = 0;
    std::vector<std::size_t> m_order;  // the shuffled deck, the hand first
    std::size_t m_inHand = 0;
};

}  // namespace tessar
