#pragma once
// How a sample hand's deck is shuffled: the same seed gives the same order on every machine and
// with every standard library, because only the engine's own 64-bit outputs are used.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace tessar {

// A uniform whole number below `bound` (at least 1), by Lemire's multiply-and-reject method.
// std::uniform_int_distribution is not used: its results differ between standard libraries.
std::uint64_t boundedDraw(std::mt19937_64& engine, std::uint64_t bound);

// A seed from the system's source of randomness, for a hand nobody asked to deal again.
std::uint64_t randomSeed();

// The positions 0 to count - 1 in a Fisher-Yates order drawn from the engine.
std::vector<std::size_t> shuffledPositions(std::size_t count, std::mt19937_64& engine);

}  // namespace tessar
