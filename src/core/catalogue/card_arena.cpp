#include "core/catalogue/card_arena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <utility>

namespace tessar {

namespace {

// The size of the mappings the blocks are cut from; a block of more than a quarter of it gets
// a mapping of its own, so that at most a quarter of a mapping is left unused at its end (and
// that part costs nothing: its pages are never written).
constexpr std::size_t kMappingSize = std::size_t{32} << 20;
constexpr std::size_t kAlign = alignof(std::max_align_t);

// The size a mapping of `bytes` takes. Below a large page only small pages can serve, so nothing
// more than a page is added.
std::size_t mappedSize(std::size_t bytes) {
    return roundUp(bytes, bytes >= kLargePageBytes
                              ? kLargePageBytes
                              : static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)));
}

}  // namespace

void* mapLarge(std::size_t bytes) {
    const std::size_t size = mappedSize(bytes);
    // Mapped with a large page to spare, then cut down to a large-page boundary at its start.
    const std::size_t mapped = size + kLargePageBytes;
    void* start =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    char* const first = static_cast<char*>(start);
    char* const aligned =
        reinterpret_cast<char*>(roundUp(reinterpret_cast<std::uintptr_t>(first), kLargePageBytes));
    if (aligned != first) ::munmap(first, static_cast<std::size_t>(aligned - first));
    char* const end = aligned + size;
    char* const mappedEnd = first + mapped;
    if (mappedEnd != end) ::munmap(end, static_cast<std::size_t>(mappedEnd - end));
#ifdef MADV_HUGEPAGE
    // Only a request: where the system does not grant it, small pages serve as before.
    ::madvise(aligned, size, MADV_HUGEPAGE);
#endif
    return aligned;
}

void unmapLarge(void* data, std::size_t bytes) noexcept {
    ::munmap(data, mappedSize(bytes));
}

LargeMapping::LargeMapping(std::size_t bytes) {
    if (bytes == 0) return;
    m_data = static_cast<char*>(mapLarge(bytes));
    m_size = mappedSize(bytes);
}

LargeMapping::~LargeMapping() {
    if (m_data != nullptr) unmapLarge(m_data, m_size);
}

LargeMapping::LargeMapping(LargeMapping&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

LargeMapping& LargeMapping::operator=(LargeMapping&& other) noexcept {
    if (this != &other) {
        if (m_data != nullptr) unmapLarge(m_data, m_size);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

CardArena::Block CardArena::allocate(std::size_t bytes) {
    bytes = roundUp(bytes, kAlign);
    if (bytes > kMappingSize / 4) {
        auto own = std::make_shared<LargeMapping>(bytes);
        return {own->data(), std::move(own)};
    }
    const std::lock_guard lock(m_mutex);
    if (!m_current || m_used + bytes > m_current->size()) {
        m_current = std::make_shared<LargeMapping>(kMappingSize);
        m_used = 0;
    }
    char* const data = m_current->data() + m_used;
    m_used += bytes;
    return {data, m_current};
}

}  // namespace tessar
