/*
 * The hand is the front of one shuffled vector: drawing lengthens that front by one, while every
 * deal reshuffles the vector and resets the length.
 */
#include "core/hand/sample_hand.h"

#include <algorithm>

#include "core/hand/shuffle.h"

namespace tessar {

SampleHand::SampleHand(std::size_t deckSize, std::uint64_t seed, std::size_t handSize)
    : m_engine(seed), m_openingSize(std::max<std::size_t>(handSize, 1)), m_order(deckSize) {
    newHand();
}

bool SampleHand::draw() {
    if (libraryCount() == 0) return false;
    ++m_inHand;
    return true;
}

void SampleHand::newHand() {
    deal(m_openingSize);
}

void SampleHand::mulligan() {
    // Raised to 2 first, so the subtraction stays at 1 or more: 7 gives 6, 1 gives 1.
    deal(std::max<std::size_t>(m_dealSize, 2) - 1);
}

void SampleHand::deal(std::size_t size) {
    m_order = shuffledPositions(m_order.size(), m_engine);
    m_dealSize = size;
    m_inHand = std::min(size, m_order.size());
}

}  // namespace tessar
