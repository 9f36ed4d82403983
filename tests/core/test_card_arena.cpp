#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "core/catalogue/card_arena.h"

namespace tessar {
namespace {

// Blocks taken by several threads at once are aligned, never overlap, and stay readable after
// the arena is gone for as long as they are held; a block too large to share a mapping (9 MB)
// gets one of its own.
TEST(CardArena, BlocksFromManyThreadsAreApartAndOutliveTheArena) {
    constexpr std::size_t kThreads = 4;
    const std::vector<std::size_t> sizes{0, 1, 100, 5000, 300000, 2500000, 9u << 20, 17};
    constexpr std::size_t kRounds = 4;
    struct Taken {
        CardArena::Block block;
        std::size_t size;
        unsigned char mark;
    };
    std::vector<std::vector<Taken>> taken(kThreads);
    {
        CardArena arena;
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (std::size_t round = 0; round < kRounds; ++round) {
                    for (const std::size_t size : sizes) {
                        const auto mark = static_cast<unsigned char>(taken[t].size() * 7 + t);
                        Taken block{arena.allocate(size), size, mark};
                        std::memset(block.block.data, mark, size);
                        taken[t].push_back(std::move(block));
                    }
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
    }
    for (const auto& blocks : taken) {
        for (const Taken& block : blocks) {
            EXPECT_EQ(
                reinterpret_cast<std::uintptr_t>(block.block.data) % alignof(std::max_align_t), 0u);
            const auto* bytes = reinterpret_cast<const unsigned char*>(block.block.data);
            EXPECT_TRUE(std::all_of(bytes, bytes + block.size,
                                    [&](unsigned char b) { return b == block.mark; }))
                << "a block of " << block.size << " bytes was written over";
        }
    }
}

// A vector growing through the large pages' size keeps its elements at every step, the blocks
// of 2 MB and more start on a large page, and one shrunk back below it leaves the mappings.
TEST(LargePageAllocator, VectorsGrowAndShrinkThroughTheLargeSize) {
    std::vector<std::uint64_t, LargePageAllocator<std::uint64_t>> values;
    constexpr std::size_t kCount = (5u << 20) / sizeof(std::uint64_t);
    for (std::size_t i = 0; i < kCount; ++i) {
        values.push_back(i * 2654435761u);
        if (values.capacity() * sizeof(std::uint64_t) >= kLargePageBytes) {
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % kLargePageBytes, 0u) << i;
        }
    }
    for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(values[i], i * 2654435761u) << i;
    values.resize(1000);
    values.shrink_to_fit();
    ASSERT_EQ(values.size(), 1000u);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], i * 2654435761u) << i;
}

}  // namespace
}  // namespace tessar
