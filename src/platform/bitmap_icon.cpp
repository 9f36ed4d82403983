/*
 * Reads a bitmap from a device and shrinks it to a square icon. readLayout turns the headers into
 * a Layout, which decides the path. Uncompressed pixels are read here row by row: averaged adds
 * each pixel to the icon cell it falls in and takes the mean, so the whole image is never held in
 * memory. Compressed data goes to Qt's reader and is scaled afterwards. Failures found in the
 * headers, sizes or data are thrown as std::runtime_error, so a returned icon comes from a
 * completed read.
 */
#include "platform/bitmap_icon.h"

#include <QImageReader>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tessar {

namespace {

// Where the file header and the info headers keep their fields.
constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;
constexpr int kCoreHeader = 12;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

[[noreturn]] void damaged() {
    throw std::runtime_error("the file is damaged or is not a bitmap");
}

[[noreturn]] void tooSmall() {
    throw std::runtime_error("the bitmap is smaller than 16 x 16 pixels");
}

// Little-endian. The casts keep bytes of 0x80 and above from being extended with their sign.
// Callers must have checked that the bytes are there.
std::uint32_t u16(const QByteArray& b, int at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}

std::uint32_t u32(const QByteArray& b, int at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}

// One colour channel of a pixel under its mask, as 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // The mask 0x03E0 gives shift 5 and max 31. An empty mask has to return early, since the loop
    // looking for its lowest set bit would find none.
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (mask == 0) return;
        while (((mask >> shift) & 1) == 0) ++shift;
        max = mask >> shift;
    }
    // Stretches the channel's range to 0..255: with max 31, a value of 31 gives 255 and 16 gives
    // 131. An absent channel gives 0 instead of dividing by 0.
    std::uint32_t of(std::uint32_t pixel) const {
        return max == 0 ? 0 : ((pixel & mask) >> shift) * 255 / max;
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
    std::uint32_t imageSize = 0;
    std::array<Channel, 4> channels;  // red, green, blue, alpha
    std::vector<QRgb> palette;
};

Layout readLayout(QIODevice& device) {
    // A small file may yield fewer bytes than asked for, so the size is checked for each kind of
    // header: 26 bytes cover the short one, and 70 cover the longer one with four masks after its
    // first 40 bytes.
    const QByteArray head = device.read(kFileHeader + 124);
    if (head.size() < kFileHeader + kCoreHeader || head[0] != 'B' || head[1] != 'M') damaged();
    Layout layout;
    layout.dataOffset = u32(head, 10);
    const std::uint32_t infoSize = u32(head, kFileHeader);
    std::uint32_t colours = 0;
    int paletteEntry = 4;
    if (infoSize == kCoreHeader) {
        layout.width = u16(head, 18);
        layout.height = static_cast<std::int16_t>(u16(head, 20));
        layout.bits = static_cast<int>(u16(head, 24));
        // The palette of the 12-byte header has three bytes per colour; the others have a fourth,
        // which is skipped.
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
    // A negative height means that the rows are stored from the top down. It is held in 64 bits,
    // so even the lowest 32-bit value can be negated.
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
        // The fourth mask counts only where it surely exists: with the compression that includes
        // alpha, or in a header long enough to contain it.
        const bool alpha = layout.compression == kAlphaBitFields || infoSize >= 56;
        layout.channels = {Channel(u32(head, at)), Channel(u32(head, at + 4)),
                           Channel(u32(head, at + 8)), Channel(alpha ? u32(head, at + 12) : 0)};
    } else if (layout.bits == 16) {
        layout.channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F), Channel()};
    } else {
        // No alpha mask here, so pixelAt makes these pixels opaque and the fourth byte of a 32-bit
        // pixel is ignored.
        layout.channels = {Channel(0xFF0000), Channel(0xFF00), Channel(0xFF), Channel()};
    }

    if (layout.bits == 1 || layout.bits == 4 || layout.bits == 8) {
        // A count of 0, or one too large for the depth, means the full palette: 16 colours at 4
        // bits.
        const std::uint32_t entries =
            colours != 0 && colours < (1u << layout.bits) ? colours : (1u << layout.bits);
        int at = kFileHeader + static_cast<int>(infoSize);
        // With the 40-byte header the masks stand between header and palette, three or four of
        // four bytes each, and have to be stepped over.
        if (infoSize == kInfoHeader && bitFields)
            at += layout.compression == kAlphaBitFields ? 16 : 12;
        if (!device.seek(at)) damaged();
        const QByteArray table = device.read(entries * paletteEntry);
        if (table.size() != static_cast<qsizetype>(entries) * paletteEntry) damaged();
        for (std::uint32_t i = 0; i < entries; ++i) {
            const int e = static_cast<int>(i) * paletteEntry;
            // The file stores blue, green, red, hence the reversed offsets.
            layout.palette.push_back(qRgb(static_cast<std::uint8_t>(table[e + 2]),
                                          static_cast<std::uint8_t>(table[e + 1]),
                                          static_cast<std::uint8_t>(table[e])));
        }
    }
    return layout;
}

// The colour of pixel `x` of a row of raw bytes.
QRgb pixelAt(const Layout& layout, const std::uint8_t* row, std::int64_t x) {
    const auto masked = [&layout](std::uint32_t value) {
        const auto& c = layout.channels;
        return qRgba(static_cast<int>(c[0].of(value)), static_cast<int>(c[1].of(value)),
                     static_cast<int>(c[2].of(value)),
                     c[3].mask == 0 ? 255 : static_cast<int>(c[3].of(value)));
    };
    switch (layout.bits) {
        case 1:
        case 4:
        case 8: {
            const std::int64_t bit = x * layout.bits;
            // The leftmost pixel sits in the highest bits of a byte. At 4 bits, pixel 3 starts at
            // bit 12, which is byte 1 with shift 0, its lower half.
            const int shift = 8 - layout.bits - static_cast<int>(bit % 8);
            const std::uint32_t index = (row[bit / 8] >> shift) & ((1u << layout.bits) - 1);
            // The palette may be shorter than the depth allows, so an index past its end gives
            // black.
            return index < layout.palette.size() ? layout.palette[index] : qRgb(0, 0, 0);
        }
        case 16:
            return masked(row[2 * x] | row[2 * x + 1] << 8);
        case 24:
            return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        default:
            // The top byte is widened to unsigned first, because shifting it by 24 as an int could
            // reach the sign bit.
            return masked(row[4 * x] | row[4 * x + 1] << 8 | row[4 * x + 2] << 16 |
                          static_cast<std::uint32_t>(row[4 * x + 3]) << 24);
    }
}

QImage averaged(QIODevice& device, const Layout& layout, qint64 fileSize, int iconSize) {
    // Rows are padded to a multiple of four bytes: 17 pixels at 24 bits are 51 bytes of data in a
    // row of 52.
    const std::int64_t stride = (layout.width * layout.bits + 31) / 32 * 4;
    // Checked one factor at a time, so that the product cannot overflow.
    if (stride > fileSize || layout.height > fileSize ||
        layout.dataOffset + stride * layout.height > fileSize)
        damaged();
    if (!device.seek(layout.dataOffset)) damaged();

    std::vector<int> column(static_cast<std::size_t>(layout.width));
    // The icon column of each source column, worked out once for all rows. With 40 columns and an
    // icon of 16, column 39 goes to 15.
    for (std::int64_t x = 0; x < layout.width; ++x)
        column[static_cast<std::size_t>(x)] = static_cast<int>(x * iconSize / layout.width);
    struct Sum {
        std::uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
    };
    std::vector<Sum> sums(static_cast<std::size_t>(iconSize * iconSize));
    QByteArray row(stride, Qt::Uninitialized);
    for (std::int64_t r = 0; r < layout.height; ++r) {
        if (device.read(row.data(), stride) != stride) damaged();
        const std::int64_t y = layout.bottomUp ? layout.height - 1 - r : r;
        // The order of the operations matters: the division first rounds down to an icon row, then
        // the last factor finds that row's start. For row 5 of 32 and an icon of 16 that is 2,
        // then 32.
        Sum* line = &sums[static_cast<std::size_t>(y * iconSize / layout.height * iconSize)];
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(row.constData());
        for (std::int64_t x = 0; x < layout.width; ++x) {
            const QRgb pixel = pixelAt(layout, bytes, x);
            Sum& sum = line[column[static_cast<std::size_t>(x)]];
            sum.r += static_cast<std::uint64_t>(qRed(pixel));
            sum.g += static_cast<std::uint64_t>(qGreen(pixel));
            sum.b += static_cast<std::uint64_t>(qBlue(pixel));
            sum.a += static_cast<std::uint64_t>(qAlpha(pixel));
            ++sum.n;
        }
    }
    QImage icon(iconSize, iconSize,
                layout.channels[3].mask != 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x) {
            const Sum& s = sums[static_cast<std::size_t>(y * iconSize + x)];
            const auto mean = [&s](std::uint64_t total) {
                // Adding half the count rounds to the nearest value: a total of 7 over 2 pixels
                // gives 4. The count isn't 0, because readBitmapIcon refuses images smaller than
                // the icon and so each cell receives a pixel.
                return static_cast<int>((total + s.n / 2) / s.n);
            };
            icon.setPixel(x, y, qRgba(mean(s.r), mean(s.g), mean(s.b), mean(s.a)));
        }
    return icon;
}

}  // namespace

QImage readBitmapIcon(QIODevice& device, qint64 fileSize, int iconSize) {
    const Layout layout = readLayout(device);
    // Has to come before averaged, which divides by the number of pixels in each cell.
    if (layout.width < iconSize || layout.height < iconSize) tooSmall();
    const bool uncompressed = layout.compression == kUncompressed ||
                              layout.compression == kBitFields ||
                              layout.compression == kAlphaBitFields;
    const bool knownDepth = layout.bits == 1 || layout.bits == 4 || layout.bits == 8 ||
                            layout.bits == 16 || layout.bits == 24 || layout.bits == 32;
    if (uncompressed) {
        if (!knownDepth) damaged();
        return averaged(device, layout, fileSize, iconSize);
    }
    // Compressed pixel data must be all there before Qt decodes it.
    if (layout.imageSize == 0 || layout.dataOffset + std::int64_t{layout.imageSize} > fileSize)
        damaged();
    // readLayout has moved the device past the headers, and Qt's reader needs them again from the
    // start.
    if (!device.seek(0)) damaged();
    QImageReader reader(&device, "bmp");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) damaged();
    return image.scaled(iconSize, iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace tessar
