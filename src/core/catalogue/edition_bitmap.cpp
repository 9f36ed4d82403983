/*
 * Turns a bitmap file into a small square icon by averaging. readEditionBitmap() opens the file,
 * lets readLayout() take the headers and palette apart, checks the dimensions and passes the pixel
 * data to uncompressed() or runLength(). Both feed colours in file order into IconSums, which adds
 * each one to the icon pixel it falls in and divides at the end. Data that runs short ends in
 * damaged(), which throws.
 */
#include "core/catalogue/edition_bitmap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/user_error.h"

namespace tessar {

namespace {

// Where the file header and the info headers keep their fields.
constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;
constexpr int kCoreHeader = 12;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRunLength8 = 1;
constexpr std::uint32_t kRunLength4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

// Marked [[noreturn]] so that readEditionBitmap() can end with this call instead of a return
// value.
[[noreturn]] void damaged() {
    throw UserError({userText("core", "the file is damaged or is not a bitmap")});
}

// A colour as 0xAARRGGBB.
using Argb = std::uint32_t;

constexpr Argb argb(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 255) {
    return a << 24 | r << 16 | g << 8 | b;
}
constexpr std::uint32_t alphaOf(Argb c) {
    return c >> 24;
}
constexpr std::uint32_t redOf(Argb c) {
    return (c >> 16) & 0xFF;
}
constexpr std::uint32_t greenOf(Argb c) {
    return (c >> 8) & 0xFF;
}
constexpr std::uint32_t blueOf(Argb c) {
    return c & 0xFF;
}

// The open bitmap file, read from a chosen place on.
class BitmapFile {
public:
    explicit BitmapFile(const std::filesystem::path& file) {
        // Opened by the file system's own name, then checked as opened, so a FIFO cannot block.
        m_fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0) throw UserError({"%1", {std::strerror(errno)}});
        struct stat status {};
        // Closed by hand before the throw, since the destructor does not run for an object whose
        // constructor threw.
        if (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(m_fd);
            throw UserError({userText("core", "the file is not a regular file")});
        }
        m_size = status.st_size;
    }
    ~BitmapFile() { ::close(m_fd); }
    BitmapFile(const BitmapFile&) = delete;
    BitmapFile& operator=(const BitmapFile&) = delete;

    std::int64_t size() const { return m_size; }
    bool seek(std::int64_t at) { return ::lseek(m_fd, at, SEEK_SET) == at; }

    // Up to `count` bytes from the current place; fewer only at the end of the file.
    std::int64_t read(char* into, std::int64_t count) {
        std::int64_t done = 0;
        while (done < count) {
            const ssize_t n = ::read(m_fd, into + done, static_cast<std::size_t>(count - done));
            // A signal can interrupt the call before any byte arrives, which is retried. Other
            // errors end the read just as the end of the file does, so callers compare the count
            // they get with the one they need.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += n;
        }
        return done;
    }
    // Allocates `count` bytes before reading, then cuts the string to what arrived. Callers ask
    // for little at a time: the headers, a palette or one chunk.
    std::string read(std::int64_t count) {
        std::string bytes(static_cast<std::size_t>(count), '\0');
        bytes.resize(static_cast<std::size_t>(read(bytes.data(), count)));
        return bytes;
    }

private:
    int m_fd = -1;
    std::int64_t m_size = 0;
};

// Little-endian. The casts keep bytes of 0x80 and above from being sign-extended into the other
// byte. Nothing checks the bounds here; readLayout() tests the header's length first.
std::uint32_t u16(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}

std::uint32_t u32(const std::string& b, std::size_t at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}

// One colour channel of a pixel under its mask, as 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // Finds the lowest set bit of the mask and the largest value left after shifting: 0x07E0 gives
    // shift 5 and max 63. A mask of 0 returns early, since the shift loop would find no set bit to
    // stop at.
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (mask == 0) return;
        while (((mask >> shift) & 1) == 0) ++shift;
        max = mask >> shift;
    }
    // Scales the field to 0..255: with max 63, a field of 31 gives 31 * 255 / 63 = 125. The
    // product is taken in 64 bits because a wide mask times 255 would overflow 32.
    std::uint32_t of(std::uint32_t pixel) const {
        return max == 0
                   ? 0
                   : static_cast<std::uint32_t>(std::uint64_t{(pixel & mask) >> shift} * 255 / max);
    }
};

// Everything the headers say about the pixel data.
struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows, always positive
    bool bottomUp = true;
    int bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t dataOffset = 0;
    // Bytes of compressed pixel data; only runLength() uses it.
    std::uint32_t imageSize = 0;
    std::array<Channel, 4> channels;  // red, green, blue, alpha
    // Filled for 1, 4 and 8 bits only, and may hold fewer colours than the depth can index.
    std::vector<Argb> palette;
};

Layout readLayout(BitmapFile& device) {
    const std::string head = device.read(kFileHeader + 124);
    if (head.size() < kFileHeader + kCoreHeader || head[0] != 'B' || head[1] != 'M') damaged();
    Layout layout;
    layout.dataOffset = u32(head, 10);
    const std::uint32_t infoSize = u32(head, kFileHeader);
    std::uint32_t colours = 0;
    int paletteEntry = 4;
    // This header has 16-bit dimensions and palette entries of 3 bytes instead of 4. It names no
    // compression, so that field keeps its 0, uncompressed.
    if (infoSize == kCoreHeader) {
        layout.width = u16(head, 18);
        layout.height = static_cast<std::int16_t>(u16(head, 20));
        layout.bits = static_cast<int>(u16(head, 24));
        paletteEntry = 3;
    } else if (infoSize >= kInfoHeader && head.size() >= kFileHeader + kInfoHeader + 16) {
        layout.width = static_cast<std::int32_t>(u32(head, 18));
        layout.height = static_cast<std::int32_t>(u32(head, 22));
        layout.bits = static_cast<int>(u16(head, 28));
        layout.compression = u32(head, 30);
        layout.imageSize = u32(head, 34);
        colours = u32(head, 46);
    } else {
        damaged();
    }
    // A negative height means the top row is stored first. The sign is turned in 64 bits, so even
    // the lowest 32-bit value has a positive counterpart.
    if (layout.height < 0) {
        layout.bottomUp = false;
        layout.height = -layout.height;
    }
    if (layout.width <= 0 || layout.height <= 0) damaged();

    const bool bitFields =
        layout.compression == kBitFields || layout.compression == kAlphaBitFields;
    if (bitFields) {
        // The masks follow the 40-byte header, or stand inside a longer one at the same place.
        const int at = kFileHeader + kInfoHeader;
        // Without an alpha mask the channel gets mask 0, which pixelAt() takes as fully opaque.
        const bool alpha = layout.compression == kAlphaBitFields || infoSize >= 56;
        layout.channels = {Channel(u32(head, at)), Channel(u32(head, at + 4)),
                           Channel(u32(head, at + 8)), Channel(alpha ? u32(head, at + 12) : 0)};
    } else if (layout.bits == 16) {
        layout.channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F), Channel()};
    } else {
        // The top byte of a 32-bit pixel is ignored here, as the alpha channel has no mask.
        layout.channels = {Channel(0xFF0000), Channel(0xFF00), Channel(0xFF), Channel()};
    }

    if (layout.bits == 1 || layout.bits == 4 || layout.bits == 8) {
        // A count of 0 or one too large for the depth means a full table: at 4 bits, 0 and 20 both
        // give 16 entries, while 5 gives 5.
        const std::uint32_t entries =
            colours != 0 && colours < (1u << layout.bits) ? colours : (1u << layout.bits);
        // After a 40-byte header the masks lie between header and palette and are stepped over; a
        // longer header already contains them.
        std::int64_t at = kFileHeader + std::int64_t{infoSize};
        if (infoSize == kInfoHeader && bitFields)
            at += layout.compression == kAlphaBitFields ? 16 : 12;
        if (!device.seek(at)) damaged();
        const std::string table = device.read(std::int64_t{entries} * paletteEntry);
        // lseek also accepts a place past the end of the file, so a header size that is too large
        // shows up only here, as a short read.
        if (table.size() != std::size_t{entries} * paletteEntry) damaged();
        for (std::size_t e = 0; e < table.size(); e += paletteEntry)
            layout.palette.push_back(argb(static_cast<std::uint8_t>(table[e + 2]),
                                          static_cast<std::uint8_t>(table[e + 1]),
                                          static_cast<std::uint8_t>(table[e])));
    }
    return layout;
}

// The colour of pixel `x` of a row of raw bytes.
Argb pixelAt(const Layout& layout, const std::uint8_t* row, std::int64_t x) {
    const auto masked = [&layout](std::uint32_t value) {
        const auto& c = layout.channels;
        return argb(c[0].of(value), c[1].of(value), c[2].of(value),
                    c[3].mask == 0 ? 255 : c[3].of(value));
    };
    switch (layout.bits) {
        case 1:
        case 4:
        case 8: {
            const std::int64_t bit = x * layout.bits;
            // Pixels are packed from the high bits down: at 4 bits, x = 3 starts at bit 12, which
            // is byte 1 with shift 8 - 4 - 4 = 0, its low half.
            const int shift = 8 - layout.bits - static_cast<int>(bit % 8);
            const std::uint32_t index = (row[bit / 8] >> shift) & ((1u << layout.bits) - 1);
            // A short palette can leave an index without a colour; it becomes black.
            return index < layout.palette.size() ? layout.palette[index] : argb(0, 0, 0);
        }
        case 16:
            return masked(row[2 * x] | row[2 * x + 1] << 8);
        case 24:
            return argb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        default:
            // The top byte is made unsigned before its shift, since 0x80 or more moved up by 24
            // does not fit an int.
            return masked(row[4 * x] | row[4 * x + 1] << 8 | row[4 * x + 2] << 16 |
                          static_cast<std::uint32_t>(row[4 * x + 3]) << 24);
    }
}

// The icon's pixels as sums of the bitmap pixels each one covers, filled a pixel at a time in
// file order, so that nothing as wide as a row is kept.
class IconSums {
public:
    IconSums(const Layout& layout, int iconSize)
        : m_layout(layout),
          m_size(iconSize),
          m_sums(static_cast<std::size_t>(iconSize * iconSize)) {}

    // Starts row `r` of the file.
    void startRow(std::int64_t r) {
        const std::int64_t y = m_layout.bottomUp ? m_layout.height - 1 - r : r;
        // Points at the first sum of the icon row that covers y: with 40 rows and an icon size of
        // 16, y = 25 lies in icon row 25 * 16 / 40 = 10, which starts at sum 160. `r` has to be
        // below the height, or the pointer would leave the sums.
        m_line = &m_sums[static_cast<std::size_t>(y * m_size / m_layout.height * m_size)];
        m_x = 0;
        m_column = 0;
    }

    // The row's next `count` pixels, all of one colour; those past its width are dropped. A
    // run is added an icon column at a time, so a long one costs no more than a short one.
    void add(Argb colour, std::int64_t count = 1) {
        const std::int64_t width = m_layout.width;
        // At width 40 and 16 icon columns, column 0 takes pixels 0 to 2 and column 1 takes 3 and
        // 4, so a run of 5 from the row's start needs two rounds.
        while (count > 0 && m_x < width) {
            while ((m_column + 1) * width <= m_x * m_size) ++m_column;
            // The first pixel of the next icon column.
            const std::int64_t next = ((m_column + 1) * width + m_size - 1) / m_size;
            // At least 1, because m_column was moved on until its end lies beyond m_x; each round
            // therefore makes progress.
            const std::int64_t n = std::min({count, next - m_x, width - m_x});
            Sum& sum = m_line[m_column];
            const auto times = static_cast<std::uint64_t>(n);
            sum.r += redOf(colour) * times;
            sum.g += greenOf(colour) * times;
            sum.b += blueOf(colour) * times;
            sum.a += alphaOf(colour) * times;
            sum.n += times;
            m_x += n;
            count -= n;
        }
    }

    // The place in the bitmap row, not the icon column that m_column holds.
    std::int64_t column() const { return m_x; }

    // Gives the row's remaining pixels the colour.
    void finishRow(Argb fill) { add(fill, m_layout.width - m_x); }

    PixelGrid icon() const {
        PixelGrid grid{m_size, m_size, {}, m_layout.channels[3].mask != 0};
        grid.pixels.reserve(m_sums.size());
        for (const Sum& s : m_sums) {
            // Adding half of n rounds to the nearest: a total of 5 over 2 pixels gives 3. n is not
            // 0, because readEditionBitmap() refuses bitmaps smaller than the icon and both
            // decoders fill each row to its full width.
            const auto mean = [&s](std::uint64_t total) {
                return static_cast<std::uint32_t>((total + s.n / 2) / s.n);
            };
            const Argb colour = argb(mean(s.r), mean(s.g), mean(s.b), mean(s.a));
            // Without an alpha channel the top byte is cleared rather than left at 255.
            grid.pixels.push_back(grid.alpha ? colour : colour & 0xFFFFFFu);
        }
        return grid;
    }

private:
    struct Sum {
        std::uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
    };
    // A reference, so the layout has to outlive this object.
    const Layout& m_layout;
    int m_size;
    std::vector<Sum> m_sums;
    Sum* m_line = nullptr;
    std::int64_t m_x = 0;
    std::int64_t m_column = 0;
};

PixelGrid uncompressed(BitmapFile& device, const Layout& layout, int iconSize) {
    const std::int64_t fileSize = device.size();
    // Rows are padded to whole 4-byte words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes.
    const std::int64_t stride = (layout.width * layout.bits + 31) / 32 * 4;
    // Checked one factor at a time, so that the product cannot overflow.
    if (stride > fileSize || layout.height > fileSize ||
        layout.dataOffset + stride * layout.height > fileSize)
        damaged();
    if (!device.seek(layout.dataOffset)) damaged();
    IconSums sums(layout, iconSize);
    std::string row(static_cast<std::size_t>(stride), '\0');
    // Points into `row`, whose buffer is refilled in place for each bitmap row and so must not be
    // resized.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(row.data());
    for (std::int64_t r = 0; r < layout.height; ++r) {
        if (device.read(row.data(), stride) != stride) damaged();
        sums.startRow(r);
        for (std::int64_t x = 0; x < layout.width; ++x) sums.add(pixelAt(layout, bytes, x));
    }
    return sums.icon();
}

// The compressed pixel data, a byte at a time; running out of it means the file is damaged.
class ByteStream {
public:
    ByteStream(BitmapFile& device, std::int64_t size) : m_device(device), m_left(size) {}
    std::uint8_t next() {
        // Refills by up to 64 KiB and stops at the declared size, even when the file goes on after
        // it.
        if (m_at == m_chunk.size()) {
            if (m_left <= 0) damaged();
            m_chunk = m_device.read(std::min<std::int64_t>(m_left, 1 << 16));
            if (m_chunk.empty()) damaged();
            m_left -= static_cast<std::int64_t>(m_chunk.size());
            m_at = 0;
        }
        return static_cast<std::uint8_t>(m_chunk[m_at++]);
    }

private:
    BitmapFile& m_device;
    // Bytes not yet fetched from the file; those waiting in m_chunk are already taken off.
    std::int64_t m_left;
    std::string m_chunk;
    std::size_t m_at = 0;
};

// Run-length encoded 8- or 4-bit pixels. Pixels the data never sets (skipped by a jump or left
// after the end-of-bitmap mark) take the first palette colour.
PixelGrid runLength(BitmapFile& device, const Layout& layout, int iconSize) {
    if (layout.imageSize == 0 ||
        layout.dataOffset + std::int64_t{layout.imageSize} > device.size() ||
        layout.palette.empty())
        damaged();
    if (!device.seek(layout.dataOffset)) damaged();
    ByteStream data(device, layout.imageSize);
    IconSums sums(layout, iconSize);
    const Argb unset = layout.palette[0];
    const auto put = [&](std::uint32_t index, std::int64_t count = 1) {
        sums.add(index < layout.palette.size() ? layout.palette[index] : argb(0, 0, 0), count);
    };
    std::int64_t r = 0;
    sums.startRow(r);
    // Each row ends through here, so its gaps are filled before the next one begins. After the
    // last row startRow() is not called, as there is no such row in the sums.
    const auto endRow = [&] {
        sums.finishRow(unset);
        if (++r < layout.height) sums.startRow(r);
    };
    const bool four = layout.bits == 4;
    // The data comes in pairs of bytes. A first byte above 0 repeats the second; after a first
    // byte of 0 the second is an order: 0 ends the row, 1 ends the bitmap, 2 jumps, and 3 or more
    // announces that many literal pixels. The loop also stops without an end mark once the last
    // row is complete.
    while (r < layout.height) {
        const std::uint8_t count = data.next();
        const std::uint8_t value = data.next();
        if (count > 0 && !four) {
            put(value, count);
        } else if (count > 0) {
            // The halves of the byte alternate, high one first: count 5 with 0x3A gives 3, 10, 3,
            // 10, 3.
            for (int i = 0; i < count; ++i) put(i % 2 == 0 ? value >> 4 : value & 0x0F);
        } else if (value == 0) {
            endRow();
        } else if (value == 1) {
            while (r < layout.height) endRow();
        } else if (value == 2) {
            // A jump right and up; the pixels jumped over keep the unset colour.
            const std::uint8_t dx = data.next();
            const std::uint8_t dy = data.next();
            // Taken before endRow() sets the place back to 0. From pixel 10 with dx 3 and dy 2,
            // the rest of this row and the whole next row are filled, then the first 13 pixels of
            // the row after that.
            const std::int64_t column = sums.column() + dx;
            for (int i = 0; i < dy && r < layout.height; ++i) endRow();
            if (r < layout.height) sums.add(unset, std::min(column, layout.width) - sums.column());
        } else {
            std::uint8_t byte = 0;
            for (int i = 0; i < value; ++i) {
                if (!four || i % 2 == 0) byte = data.next();
                put(four ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
            }
            // Each absolute run fills whole 16-bit words.
            const int bytes = four ? (value + 1) / 2 : value;
            // At 4 bits, 5 pixels take 3 bytes and one more is read and dropped; 8 pixels take 4
            // bytes and need none. Leaving it in would shift the pairs that follow.
            if (bytes % 2 != 0) data.next();
        }
    }
    return sums.icon();
}

}  // namespace

PixelGrid readEditionBitmap(const std::filesystem::path& file, int iconSize) {
    BitmapFile device(file);
    const Layout layout = readLayout(device);
    if (layout.width < iconSize || layout.height < iconSize) {
        throw UserError({userText("core", "the bitmap is smaller than %1 x %1 pixels"),
                         {std::to_string(iconSize)}});
    }
    // Width and height are each at most 2^31, so their 64-bit product cannot overflow.
    if (layout.width * layout.height > kMaxBitmapPixels)
        throw UserError({userText("core", "the bitmap has more than %1 pixels"),
                         {std::to_string(kMaxBitmapPixels)}});
    // Depth and compression have to suit each other; a pair that fits no case leaves the switch
    // for damaged(). Bit-field pixels are stored like uncompressed ones and differ only in their
    // masks, so they share that path.
    switch (layout.compression) {
        case kUncompressed:
        case kBitFields:
        case kAlphaBitFields:
            if (layout.bits == 1 || layout.bits == 4 || layout.bits == 8 || layout.bits == 16 ||
                layout.bits == 24 || layout.bits == 32)
                return uncompressed(device, layout, iconSize);
            break;
        case kRunLength8:
            if (layout.bits == 8) return runLength(device, layout, iconSize);
            break;
        case kRunLength4:
            if (layout.bits == 4) return runLength(device, layout, iconSize);
            break;
    }
    damaged();
}

}  // namespace tessar
