// Feeds one file's bytes to the edition bitmap reader and checks what it promises: an icon of
// the asked size with a colour for every pixel, no alpha bits in an icon without alpha, the
// same icon from the same bytes, or a std::runtime_error saying why.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/catalogue/edition_bitmap.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// The reader's icon of the bytes, read through a file in memory; nothing when it refuses them.
std::optional<tessar::PixelGrid> iconOf(const std::uint8_t* data, std::size_t size, int iconSize) {
    const int fd = ::memfd_create("bitmap", MFD_CLOEXEC);
    if (fd < 0) return std::nullopt;
    for (std::size_t at = 0; at < size;) {
        const ssize_t n = ::write(fd, data + at, size - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    std::optional<tessar::PixelGrid> icon;
    try {
        icon = tessar::readEditionBitmap("/proc/self/fd/" + std::to_string(fd), iconSize);
    } catch (const std::runtime_error&) {
    }
    ::close(fd);
    return icon;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The icon's size from the last byte, so that scaling to odd sizes is tried too.
    const int iconSize = size == 0 ? tessar::kEditionIconSize : 1 + data[size - 1] % 24;
    const std::optional<tessar::PixelGrid> icon = iconOf(data, size, iconSize);
    if (!icon) return 0;
    check(icon->width == iconSize && icon->height == iconSize);
    check(icon->pixels.size() == static_cast<std::size_t>(iconSize) * iconSize);
    if (!icon->alpha)
        for (const std::uint32_t colour : icon->pixels) check(colour <= 0xFFFFFFu);
    const std::optional<tessar::PixelGrid> again = iconOf(data, size, iconSize);
    check(again && again->pixels == icon->pixels && again->alpha == icon->alpha);
    return 0;
}
