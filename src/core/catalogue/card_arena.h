#pragma once
// Memory for the card stores of a catalogue. A million cards fill a few hundred megabytes at
// once; in 4 KB pages that is a hundred thousand page faults on the way in and as many pages
// to give back at the end, more time than reading the cards. Here the stores are laid back to
// back in a few large mappings that the system is asked to back with 2 MB pages.

#include <cstddef>
#include <memory>
#include <mutex>

namespace tessar {

// The size of the large pages the system is asked for.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// `n` rounded up to a whole number of `to`.
constexpr std::size_t roundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

// An anonymous private mapping of at least `bytes` that starts on a 2 MB boundary and, from
// 2 MB up, is a whole number of 2 MB pages and asked to be backed by them (the system may still
// give small ones). Pages are taken only when first written. Throws std::bad_alloc when the
// system has no room for it; unmapLarge gives it back, told the same size.
void* mapLarge(std::size_t bytes);
void unmapLarge(void* data, std::size_t bytes) noexcept;

// The same mapping, owned.
class LargeMapping {
public:
    LargeMapping() = default;
    // Throws std::bad_alloc when the system has no room for it.
    explicit LargeMapping(std::size_t bytes);
    ~LargeMapping();
    LargeMapping(LargeMapping&& other) noexcept;
    LargeMapping& operator=(LargeMapping&& other) noexcept;

    char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    char* m_data = nullptr;
    std::size_t m_size = 0;
};

// Hands out blocks that stay valid as long as their holder is kept; safe to use from several
// threads at once. A mapping goes back to the system when its last block is let go.
class CardArena {
public:
    struct Block {
        char* data = nullptr;
        std::shared_ptr<const void> holder;
    };

    // A block of `bytes` aligned for any type; throws std::bad_alloc when there is no memory.
    Block allocate(std::size_t bytes);

private:
    std::mutex m_mutex;
    std::shared_ptr<LargeMapping> m_current;
    std::size_t m_used = 0;
};

// Allocates blocks of 2 MB and more as large mappings, the rest as std::allocator does: for the
// long vectors of card pointers, whose first filling would otherwise take a page fault every
// 512 cards.
template <typename T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n * sizeof(T) < kLargePageBytes) return std::allocator<T>().allocate(n);
        return static_cast<T*>(mapLarge(n * sizeof(T)));
    }
    void deallocate(T* data, std::size_t n) noexcept {
        if (n * sizeof(T) < kLargePageBytes) return std::allocator<T>().deallocate(data, n);
        unmapLarge(data, n * sizeof(T));
    }
    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace tessar
