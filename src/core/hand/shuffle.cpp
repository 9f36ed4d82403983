#include "core/hand/shuffle.h"

#include <utility>

namespace tessar {

std::uint64_t boundedDraw(std::mt19937_64& engine, std::uint64_t bound) {
    __extension__ using Wide = unsigned __int128;
    // The high half of output x bound is the draw; the low half tells the few outputs that would
    // make some draws more likely than others, and those are drawn again.
    Wide product = static_cast<Wide>(engine()) * bound;
    auto low = static_cast<std::uint64_t>(product);
    if (low < bound) {
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            product = static_cast<Wide>(engine()) * bound;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

std::uint64_t randomSeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
}

std::vector<std::size_t> shuffledPositions(std::size_t count, std::mt19937_64& engine) {
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    for (std::size_t i = count; i > 1; --i) std::swap(order[i - 1], order[boundedDraw(engine, i)]);
    return order;
}

}  // namespace tessar
