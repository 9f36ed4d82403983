// Windows bitmaps decoded into edition icons: every depth and header, the mean of the pixels an
// icon pixel covers, run-length data, and the files that are refused with the reason.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/catalogue/edition_bitmap.h"
#include "temp_folder.h"

namespace tessar {
namespace {

using test::PrintTo;

// Writes the low byte first, as bitmap headers store numbers: 0x1234 in two bytes becomes 34 12.
// At most four bytes may be asked for, since a shift of 32 or more on this type is undefined.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// What the headers of a test bitmap say.
struct Header {
    // The defaults describe a plain 16 x 16 bitmap with 24 bits a pixel, so a case names only the
    // fields in which it differs.
    std::int32_t width = 16;
    // A positive height means that the rows are stored from the bottom up, a negative one from the
    // top down.
    std::int32_t height = 16;
    std::uint32_t bits = 24;
    // 0 is uncompressed, 1 is run-length data of 8 bits, 2 run-length data of 4 bits, 3 colour
    // masks, and 6 colour masks with one for alpha.
    std::uint32_t compression = 0;
    // Zero stands for the full palette of the depth, so a case with a shorter palette has to give
    // its count.
    std::uint32_t colours = 0;
    std::optional<std::uint32_t> imageSize{};  // the data's own size unless given
};

// A bitmap file with a 40-byte info header; `extra` (bit masks) follows the info header.
std::string bitmapFile(const Header& h, const std::string& palette, const std::string& data,
                       const std::string& extra = {}) {
    // The pixels start after the 14-byte file header, the 40-byte info header, the masks and the
    // palette. Two palette entries and no masks give 54 + 8 = 62.
    const auto offset = static_cast<std::uint32_t>(54 + extra.size() + palette.size());
    std::string file = "BM";
    put(file, offset + static_cast<std::uint32_t>(data.size()), 4);
    put(file, 0, 4);
    put(file, offset, 4);
    put(file, 40, 4);
    put(file, static_cast<std::uint32_t>(h.width), 4);
    // The cast keeps the bit pattern of a negative height: -16 is written as 0xFFFFFFF0, which a
    // reader taking the field as signed sees as -16 again.
    put(file, static_cast<std::uint32_t>(h.height), 4);
    put(file, 1, 2);
    put(file, h.bits, 2);
    put(file, h.compression, 4);
    put(file, h.imageSize.value_or(static_cast<std::uint32_t>(data.size())), 4);
    put(file, 2835, 4);
    put(file, 2835, 4);
    put(file, h.colours, 4);
    put(file, 0, 4);
    // The masks must come directly after the info header and before the palette, the same order in
    // which the offset above adds them up.
    return file + extra + palette + data;
}

// The rows of a 16-pixel-wide bitmap in file order, each from `row(r)` padded to 4 bytes.
std::string rows(int count, const std::function<std::string(int)>& row) {
    std::string data;
    for (int r = 0; r < count; ++r) {
        std::string bytes = row(r);
        // Rounds the row up to a multiple of four bytes: 2 bytes become 4, the 45 bytes of a row
        // 15 pixels wide become 48, and 48 stay 48.
        bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
        data += bytes;
    }
    return data;
}

// The unit is a std::string so that it can hold zero bytes. A literal with a zero in it needs its
// length given, or the conversion stops at the first zero.
std::string repeat(const std::string& unit, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += unit;
    return out;
}

// Palette entries blue, green, red, unused.
std::string paletteOf(std::initializer_list<std::uint32_t> colours) {
    std::string palette;
    // Written low byte first, 0x102030 becomes 30 20 10 00, which is the order blue, green, red,
    // unused. The same function also writes the colour masks, as they are four-byte numbers too.
    for (const std::uint32_t c : colours) put(palette, c, 4);
    return palette;
}

// The file with another size in its info header field.
std::string withInfoSize(std::string file, std::uint32_t size) {
    std::string field;
    put(field, size, 4);
    // The size field is the first of the info header, so it starts at byte 14, right after the
    // file header. Only these four bytes change; the rest of the file still has the layout of a
    // 40-byte header.
    return file.replace(14, 4, field);
}

class EditionBitmapTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& bytes, const std::string& name = "e.bmp") {
        m_folder.write(name, bytes);
        return m_folder.path() / name;
    }
    // GoogleTest builds a new fixture object for each test, so files written by one case are not
    // in the folder object of the next.
    TempFolder m_folder;
};

struct PixelCheck {
    int x;
    int y;
    // Red, green and blue from the high byte to the low one, with alpha above them when the icon
    // has it: 0x80030201 is alpha 0x80, red 3, green 2 and blue 1.
    std::uint32_t colour;
};

struct DecodeCase {
    // The label becomes part of the test's name, so it must be unique in its suite and hold only
    // letters and digits.
    const char* label;
    std::string file;
    bool alpha;
    std::vector<PixelCheck> pixels;
};

class EditionBitmapDecodes : public EditionBitmapTest,
                             public ::testing::WithParamInterface<DecodeCase> {};

// Each case checks the icon's size and alpha flag in full but only a few chosen pixels, those that
// would change if rows, columns or channels were swapped.
TEST_P(EditionBitmapDecodes, ToTheIconsPixels) {
    const DecodeCase& c = GetParam();
    const PixelGrid icon = readEditionBitmap(write(c.file));
    EXPECT_EQ(icon.width, 16);
    EXPECT_EQ(icon.height, 16);
    EXPECT_EQ(icon.alpha, c.alpha);
    for (const PixelCheck& p : c.pixels)
        EXPECT_EQ(icon.colourAt(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
}

// A 16-bit pixel, little-endian.
std::string pixel16(std::uint32_t value) {
    // Built through put so that a pixel such as 0x7C00 is stored as 00 7C.
    std::string out;
    put(out, value, 2);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditionBitmapDecodes,
    ::testing::Values(
        DecodeCase{"Rgb24BottomUp",
                   bitmapFile({}, {},
                              rows(16,
                                   [](int r) {
                                       // Row 0 of the file is the bottom row of the picture, so
                                       // its colour is expected at y = 15. The bytes 1E 14 0A are
                                       // blue, green and red and read back as 0x0A141E.
                                       return repeat(r == 0 ? std::string("\x1E\x14\x0A")
                                                            : std::string(3, '\0'),
                                                     16);
                                   })),
                   false,
                   {{0, 15, 0x0A141E}, {15, 15, 0x0A141E}, {0, 14, 0}, {0, 0, 0}}},
        DecodeCase{"Rgb24TopDown",
                   bitmapFile({.height = -16}, {},
                              rows(16,
                                   [](int r) {
                                       // The length 3 keeps the two zero bytes of the literal.
                                       // With the height negative, this first row is the top one,
                                       // and its single blue byte gives 0x0000FF at y = 0.
                                       return repeat(r == 0 ? std::string("\xFF\0\0", 3)
                                                            : std::string(3, '\0'),
                                                     16);
                                   })),
                   false,
                   {{0, 0, 0x0000FF}, {0, 15, 0}}},
        // Bit 7 is the leftmost pixel.
        DecodeCase{"Palette1Bit",
                   bitmapFile({.bits = 1}, paletteOf({0x000000, 0xFFFFFF}),
                              rows(16, [](int) { return std::string("\xAA\xAA"); })),
                   false,
                   {{0, 3, 0xFFFFFF}, {1, 3, 0}, {14, 0, 0xFFFFFF}, {15, 0, 0}}},
        // An index past the palette is black.
        DecodeCase{"Palette4BitShortPalette",
                   bitmapFile({.bits = 4, .colours = 2}, paletteOf({0x102030, 0x405060}),
                              rows(16, [](int) { return repeat("\x01\x23", 4); })),
                   false,
                   {{0, 0, 0x102030}, {1, 0, 0x405060}, {2, 0, 0}, {3, 0, 0}}},
        DecodeCase{"Palette8Bit",
                   bitmapFile({.bits = 8, .colours = 2}, paletteOf({0x000000, 0x00FF00}),
                              rows(16, [](int r) { return std::string(16, r < 8 ? '\1' : '\0'); })),
                   false,
                   {{4, 15, 0x00FF00}, {4, 8, 0x00FF00}, {4, 7, 0}}},
        DecodeCase{
            "Rgb16FiveBitsEach",
            bitmapFile({.bits = 16}, {}, rows(16, [](int) { return repeat(pixel16(0x7C00), 16); })),
            false,
            {{5, 5, 0xFF0000}}},
        DecodeCase{"BitFields565",
                   bitmapFile({.bits = 16, .compression = 3}, {},
                              rows(16, [](int) { return repeat(pixel16(0x07E0), 16); }),
                              paletteOf({0xF800, 0x07E0, 0x001F})),
                   false,
                   {{5, 5, 0x00FF00}}},
        // Without a mask the fourth byte is no alpha.
        DecodeCase{
            "Rgb32",
            bitmapFile({.bits = 32}, {},
                       rows(16, [](int) { return repeat(std::string("\x01\x02\x03\x04"), 16); })),
            false,
            {{7, 7, 0x030201}}},
        DecodeCase{
            "AlphaBitFields32",
            bitmapFile({.bits = 32, .compression = 6}, {},
                       rows(16, [](int) { return repeat(std::string("\x01\x02\x03\x80"), 16); }),
                       paletteOf({0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000})),
            true,
            {{7, 7, 0x80030201}}},
        // Each icon pixel is the rounded mean of the four pixels it covers.
        DecodeCase{"CheckerboardOf32By32",
                   bitmapFile({.width = 32, .height = 32}, {},
                              rows(32,
                                   [](int r) {
                                       // Alternate rows start with white and with black, so each
                                       // block of 2 x 2 holds two of both. The mean is 510 / 4 =
                                       // 127.5, which rounds up to 128, or 0x80.
                                       return repeat(r % 2 == 0
                                                         ? std::string("\xFF\xFF\xFF\0\0\0", 6)
                                                         : std::string("\0\0\0\xFF\xFF\xFF", 6),
                                                     16);
                                   })),
                   false,
                   {{0, 0, 0x808080}, {15, 15, 0x808080}}},
        // The rows of eight runs each, from the bottom up, then the end-of-bitmap mark: the rows
        // never set take the first palette colour.
        DecodeCase{
            "RunLength8UnsetPixels",
            bitmapFile({.bits = 8, .compression = 1, .colours = 3},
                       paletteOf({0x010203, 0x0A0A0A, 0x141414}),
                       repeat(std::string("\x10\x01\0\0", 4), 4) +
                           repeat(std::string("\x10\x02\0\0", 4), 4) + std::string("\0\x01", 2)),
            false,
            {{5, 15, 0x0A0A0A},
             {5, 12, 0x0A0A0A},
             {5, 11, 0x141414},
             {5, 8, 0x141414},
             {5, 7, 0x010203},
             {5, 0, 0x010203}}},
        // Every row one absolute run of the sixteen colours, then the end of the line.
        DecodeCase{
            "RunLength4AbsoluteRuns",
            bitmapFile({.bits = 4, .compression = 2},
                       paletteOf({0x010203, 0x0A0A0A, 0x141414, 0x1E1E1E, 0x282828, 0x323232,
                                  0x3C3C3C, 0x464646, 0x505050, 0x5A5A5A, 0x646464, 0x6E6E6E,
                                  0x787878, 0x828282, 0x8C8C8C, 0x969696}),
                       repeat(std::string("\0\x10\x01\x23\x45\x67\x89\xAB\xCD\xEF\0\0", 12), 16)),
            false,
            {{0, 3, 0x010203}, {7, 3, 0x464646}, {15, 12, 0x969696}}},
        // A jump leaves the pixels it passes unset.
        DecodeCase{
            "RunLength8Jump",
            bitmapFile({.bits = 8, .compression = 1, .colours = 2}, paletteOf({0x010203, 0xFFFFFF}),
                       std::string("\x04\x01\0\x02\x08\x01\x04\x01\0\x01", 10)),
            false,
            {{0, 15, 0xFFFFFF},
             {3, 15, 0xFFFFFF},
             {4, 15, 0x010203},
             {11, 14, 0x010203},
             {12, 14, 0xFFFFFF},
             {15, 14, 0xFFFFFF}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// The 12-byte header of the oldest bitmaps, with three-byte palette entries.
TEST_F(EditionBitmapTest, CoreHeaderWithItsPaletteDecodes) {
    std::string file = "BM";
    // The pixels start at 14 + 12 + 2 x 3 = 32. One bit a pixel makes 2 bytes a row, padded to 4,
    // so 16 rows add 64 and the file has 96 bytes.
    put(file, 26 + 6 + 16 * 4, 4);
    put(file, 0, 4);
    put(file, 26 + 6, 4);
    put(file, 12, 4);
    put(file, 16, 2);
    put(file, 16, 2);
    put(file, 1, 2);
    put(file, 1, 2);
    file += std::string("\0\0\0\x30\x20\x10", 6);
    // In 0x0F the first four pixels have index 0 and the next four index 1. So x = 0 is black and
    // x = 4 takes the second entry, whose bytes 30 20 10 are the colour 0x102030.
    file += rows(16, [](int) { return std::string("\x0F\x0F"); });
    const PixelGrid icon = readEditionBitmap(write(file));
    EXPECT_EQ(icon.colourAt(0, 0), 0u);
    EXPECT_EQ(icon.colourAt(4, 0), 0x102030u);
}

// Why the reader refuses the file, or "no error".
std::string refusal(const std::filesystem::path& file) {
    // Only std::runtime_error and what derives from it counts as a refusal. Any other exception
    // passes through and fails the test that called this.
    try {
        readEditionBitmap(file);
        return "no error";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

struct RefusedCase {
    const char* label;
    std::string file;
    const char* reason;
};

class EditionBitmapRefuses : public EditionBitmapTest,
                             public ::testing::WithParamInterface<RefusedCase> {};

// The whole message is compared, not just the fact of an error, so a file refused for a different
// reason fails its case.
TEST_P(EditionBitmapRefuses, WithTheReason) {
    const RefusedCase& c = GetParam();
    EXPECT_EQ(refusal(write(c.file)), c.reason);
}

constexpr const char* kDamaged = "the file is damaged or is not a bitmap";
constexpr const char* kTooSmall = "the bitmap is smaller than 16 x 16 pixels";
// The cap is 2048 x 2048 = 4194304. A header of 4096 x 1024 would just meet it, while the 4097 x
// 1024 used below makes 4195328.
constexpr const char* kTooLarge = "the bitmap has more than 4194304 pixels";

// Eight runs of 16 pixels with index 1, each followed by the end-of-line mark, then the
// end-of-bitmap mark: 8 x 4 + 2 = 34 bytes. Cut to 10 bytes, it stops after the third run, before
// its line ends.
const std::string kRunLength8 =
    repeat(std::string("\x10\x01\0\0", 4), 8) + std::string("\0\x01", 2);

// The damaged files differ from valid ones in a single respect where they can: rows cut 100 bytes
// short, a zero width, a depth of 7, run lengths with 24 bits, or 100 bytes declared where 34
// follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditionBitmapRefuses,
    ::testing::Values(
        RefusedCase{"NoBitmap", "this is not a bitmap", kDamaged},
        RefusedCase{"HeaderCut", "BM\x10\x00 not really a bitmap", kDamaged},
        RefusedCase{"Png", "\x89PNG\r\n\x1A\n", kDamaged},
        RefusedCase{"HeaderOnly", bitmapFile({}, {}, {}, {}).substr(0, 54), kDamaged},
        RefusedCase{"RowsCutShort",
                    bitmapFile({}, {}, rows(16, [](int) { return std::string(48, '\x7F'); }))
                        .substr(0, 54 + 48 * 16 - 100),
                    kDamaged},
        // The palette would stand 2 GB past the header's start.
        RefusedCase{"InfoHeaderOf2Gigabytes",
                    withInfoSize(bitmapFile({.bits = 8, .colours = 2}, paletteOf({0, 1}),
                                            std::string(256, '\1')),
                                 0x7FFFFFFF),
                    kDamaged},
        RefusedCase{"NoWidth", bitmapFile({.width = 0}, {}, {}), kDamaged},
        RefusedCase{"UnknownDepth", bitmapFile({.bits = 7}, {}, std::string(512, '\0')), kDamaged},
        RefusedCase{"RunLengthOf24Bits",
                    bitmapFile({.bits = 24, .compression = 1}, {}, kRunLength8), kDamaged},
        RefusedCase{"RunLengthCutShort",
                    bitmapFile({.bits = 8, .compression = 1, .colours = 2}, paletteOf({0, 1}),
                               kRunLength8.substr(0, 10)),
                    kDamaged},
        RefusedCase{"RunLengthShorterThanDeclared",
                    bitmapFile({.bits = 8, .compression = 1, .colours = 2, .imageSize = 100},
                               paletteOf({0, 1}), kRunLength8),
                    kDamaged},
        RefusedCase{
            "Narrow",
            bitmapFile({.width = 15}, {}, rows(16, [](int) { return std::string(45, '\0'); })),
            kTooSmall},
        RefusedCase{"Low", bitmapFile({.width = 32, .height = 8}, {}, std::string(96 * 8, '\0')),
                    kTooSmall},
        // Refused by its header, before a byte of its pixels is read.
        RefusedCase{"OnePixelMoreThanTheCap",
                    bitmapFile({.width = 4097, .height = 1024}, {}, std::string(64, '\0')),
                    kTooLarge},
        RefusedCase{
            "RunLengthDeclaring32768By32768",
            bitmapFile({.width = 32768, .height = 32768, .bits = 8, .compression = 1, .colours = 2},
                       paletteOf({0, 1}), kRunLength8),
            kTooLarge}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// Opening a FIFO for reading normally waits for a writer, and none ever comes here. A reader that
// opened it that way would hang the test instead of failing it.
TEST_F(EditionBitmapTest, WhatIsNoRegularFileIsRefusedWithoutBlocking) {
    std::filesystem::create_directory(m_folder.path() / "folder.bmp");
    // An assertion that stops the test, because without the FIFO the last case would meet a
    // missing file and report a misleading reason.
    ASSERT_EQ(::mkfifo((m_folder.path() / "fifo.bmp").c_str(), 0600), 0);
    // For the missing file the expected text is the system's own message; the other two share one
    // message from the reader.
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"missing.bmp", "No such file or directory"},
                 {"folder.bmp", "the file is not a regular file"},
                 {"fifo.bmp", "the file is not a regular file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(m_folder.path() / c.name), c.reason);
    }
}

TEST_F(EditionBitmapTest, FileNameThatIsNotUtf8IsOpenedByItsBytes) {
    // The byte C9 opens a two-byte UTF-8 sequence, but the d after it cannot continue one. The
    // name is written as two literals because that d would otherwise count as a hex digit of the
    // escape.
    const std::filesystem::path file = write(
        bitmapFile({}, {}, rows(16, [](int) { return repeat(std::string("\0\xFF\0", 3), 16); })),
        "\xC9"
        "dition.bmp");
    EXPECT_EQ(readEditionBitmap(file).colourAt(3, 3), 0x00FF00u);
}

// The largest bitmap decoded, a row at a time: the bottom half white, the top half black (a
// sparse hole in the file).
TEST_F(EditionBitmapTest, BitmapOfAsManyPixelsAsTheCapBecomesAnIcon) {
    const std::filesystem::path file = m_folder.path() / "huge.bmp";
    {
        // The inner block closes the stream, which writes out what is still buffered before the
        // file is resized by its path below.
        std::ofstream out(file, std::ios::binary);
        // A row takes 2048 x 3 = 6144 bytes, already a multiple of four, so no padding is needed.
        // The image size is given explicitly because bitmapFile receives no pixels here and would
        // declare zero.
        out << bitmapFile({.width = 2048, .height = 2048, .imageSize = 6144u * 2048}, {}, {});
        const std::string row(6144, '\xFF');
        // Rows run from the bottom up, so these first 1024 are the lower half of the picture.
        for (int y = 0; y < 1024; ++y) out << row;
    }
    // Growing the file fills the new part with zeros, which read as black pixels. Its length now
    // matches the header: 54 bytes and 2048 full rows.
    std::filesystem::resize_file(file, 54 + std::uintmax_t{6144} * 2048);
    const PixelGrid icon = readEditionBitmap(file);
    EXPECT_EQ(icon.width, 16);
    // Each icon pixel covers 128 x 128 source pixels. Icon row 2 lies wholly in the black upper
    // half and row 13 wholly in the white lower half, so neither mean mixes the two.
    EXPECT_EQ(icon.colourAt(8, 2), 0u);
    EXPECT_EQ(icon.colourAt(8, 13), 0xFFFFFFu);
}

// The fixtures the command-line test and the fuzz target's replay read too.
TEST(EditionBitmapFixtures, DecodeOrAreRefusedAsNamed) {
    const std::filesystem::path folder = std::filesystem::path(TESSAR_TEST_DATA) / "bitmaps";
    const PixelGrid icon = readEditionBitmap(folder / "rle8_16x16.bmp");
    // The bottom row is red and the top row blue, so a picture decoded upside down would fail both
    // checks.
    EXPECT_EQ(icon.colourAt(0, 15), 0xFF0000u);
    EXPECT_EQ(icon.colourAt(0, 0), 0x0000FFu);
    const struct {
        const char* name;
        const char* reason;
    } refused[] = {{"hostile_rle8_32768.bmp", kTooLarge}, {"truncated_24bit.bmp", kDamaged}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(folder / c.name), c.reason);
    }
}

}  // namespace
}  // namespace tessar
