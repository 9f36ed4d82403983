// Edition bitmaps becoming 16 x 16 icons, and the errors for files that cannot.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <fstream>
#include <stdexcept>

#include "platform/paint/edition_icon_list.h"

namespace tessar {
namespace {

class EditionIconListTest : public ::testing::Test {
protected:
    std::filesystem::path writeImage(const QString& name, QSize size, const char* format,
                                     QColor colour = Qt::red) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path.toStdString();
    }

    QTemporaryDir m_dir;
    EditionIconList m_icons;
};

TEST_F(EditionIconListTest, BitmapsBecomeIconsInOrderAndLargerOnesAreScaled) {
    EXPECT_EQ(m_icons.addEditionBitmap(writeImage("a.bmp", {16, 16}, "BMP", Qt::red)), 0);
    EXPECT_EQ(m_icons.addEditionBitmap(writeImage("b.bmp", {48, 32}, "BMP", Qt::blue)), 1);
    ASSERT_EQ(m_icons.count(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(m_icons.icon(i).size(), QSize(16, 16));
    EXPECT_EQ(m_icons.icon(0).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(m_icons.icon(1).toImage().pixelColor(8, 8), QColor(Qt::blue));
}

TEST_F(EditionIconListTest, NoIconForMinusOneOrAnIndexOutsideTheList) {
    m_icons.addEditionBitmap(writeImage("a.bmp", {16, 16}, "BMP"));
    EXPECT_TRUE(m_icons.icon(-1).isNull());
    EXPECT_TRUE(m_icons.icon(1).isNull());
}

TEST_F(EditionIconListTest, FilesThatAreNoUsableBitmapAreRefusedWithTheReason) {
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    const std::filesystem::path damaged = m_dir.filePath("damaged.bmp").toStdString();
    std::ofstream(damaged, std::ios::binary) << "BM\x10\x00 not really a bitmap";
    const Case cases[] = {
        {damaged, "the file is damaged or is not a bitmap"},
        {m_dir.filePath("missing.bmp").toStdString(), "No such file or directory"},
        {writeImage("png.bmp", {16, 16}, "PNG"), "the file is damaged or is not a bitmap"},
        {writeImage("narrow.bmp", {15, 16}, "BMP"), "the bitmap is smaller than 16 x 16 pixels"},
        {writeImage("low.bmp", {32, 8}, "BMP"), "the bitmap is smaller than 16 x 16 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        try {
            m_icons.addEditionBitmap(c.file);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.reason);
        }
    }
    EXPECT_EQ(m_icons.count(), 0);
}

// A 24-bit bitmap header for `width` x `height` pixels, bottom-up.
std::string bitmapHeader(std::int32_t width, std::int32_t height) {
    std::string header;
    const auto put = [&header](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) header += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 24 + 31) / 32 * 4;
    header += "BM";
    put(54 + stride * static_cast<std::uint32_t>(height), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(stride * static_cast<std::uint32_t>(height), 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    return header;
}

TEST_F(EditionIconListTest, FileNameThatIsNotUtf8IsOpenedByItsBytes) {
    const std::filesystem::path written = writeImage("plain.bmp", {16, 16}, "BMP", Qt::green);
    const std::filesystem::path latin1 = written.parent_path() /
                                         "\xC9"
                                         "dition.bmp";
    std::filesystem::rename(written, latin1);
    EXPECT_EQ(m_icons.addEditionBitmap(latin1), 0);
    EXPECT_EQ(m_icons.icon(0).toImage().pixelColor(3, 3), QColor(Qt::green));
    // QTemporaryDir cannot name it to remove it.
    std::filesystem::remove(latin1);
}

TEST_F(EditionIconListTest, BitmapShorterThanItsHeaderPromisesIsDamaged) {
    const std::filesystem::path file = writeImage("short.bmp", {16, 16}, "BMP");
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 100);
    std::ofstream(m_dir.filePath("header.bmp").toStdString(), std::ios::binary)
        << bitmapHeader(16, 16);
    for (const std::filesystem::path& path :
         {file, std::filesystem::path(m_dir.filePath("header.bmp").toStdString())}) {
        SCOPED_TRACE(path.filename().string());
        try {
            m_icons.addEditionBitmap(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "the file is damaged or is not a bitmap");
        }
    }
    EXPECT_EQ(m_icons.count(), 0);
}

// Far beyond what Qt's reader allocates, decoded a row at a time.
TEST_F(EditionIconListTest, BitmapOf8000By8000PixelsBecomesAnIcon) {
    const std::filesystem::path file = m_dir.filePath("huge.bmp").toStdString();
    const std::string header = bitmapHeader(8000, 8000);
    {
        std::ofstream out(file, std::ios::binary);
        out << header;
        // The bottom half white, the top half left black (a sparse hole).
        const std::string row(24000, '\xFF');
        for (int y = 0; y < 4000; ++y) out << row;
    }
    std::filesystem::resize_file(file, 54 + std::uintmax_t{24000} * 8000);
    ASSERT_EQ(m_icons.addEditionBitmap(file), 0);
    const QImage icon = m_icons.icon(0).toImage();
    EXPECT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon.pixelColor(8, 2), QColor(Qt::black));
    EXPECT_EQ(icon.pixelColor(8, 13), QColor(Qt::white));
}

// A 16 x 16 bitmap of `bits` per pixel, run-length encoded, with a grey palette whose first
// colour is (1, 2, 3); `declared` is the size of the pixel data the header gives.
std::string runLengthBitmap(int bits, const std::string& data, std::uint32_t declared) {
    std::string palette;
    for (int i = 0; i < (1 << bits); ++i) {
        const char grey = static_cast<char>(i * 10);
        palette += i == 0 ? std::string("\x03\x02\x01\0", 4) : std::string{grey, grey, grey, 0};
    }
    std::string file;
    const auto put = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const std::uint32_t offset = 54 + static_cast<std::uint32_t>(palette.size());
    file += "BM";
    put(offset + declared, 4);
    put(0, 4);
    put(offset, 4);
    for (const auto& [value, bytes] :
         std::initializer_list<std::pair<std::uint32_t, int>>{{40, 4},
                                                              {16, 4},
                                                              {16, 4},
                                                              {1, 2},
                                                              {static_cast<std::uint32_t>(bits), 2},
                                                              {bits == 8 ? 1u : 2u, 4},
                                                              {declared, 4},
                                                              {2835, 4},
                                                              {2835, 4},
                                                              {0, 4},
                                                              {0, 4}})
        put(value, bytes);
    return file + palette + data;
}

TEST_F(EditionIconListTest, RunLengthBitmapsDecodeAndUnsetPixelsTakeTheFirstColour) {
    // Eight rows of runs from the bottom up, then the end-of-bitmap mark.
    std::string rle8;
    for (int row = 0; row < 8; ++row) rle8 += std::string{16, static_cast<char>(row + 1), 0, 0};
    rle8 += std::string("\0\x01", 2);
    // Every row one absolute run of the sixteen colours, then the end of the line.
    std::string rle4;
    for (int row = 0; row < 16; ++row)
        rle4 += std::string("\0\x10\x01\x23\x45\x67\x89\xAB\xCD\xEF\0\0", 12);
    const auto load = [&](const char* name, const std::string& bytes) {
        std::ofstream(m_dir.filePath(name).toStdString(), std::ios::binary) << bytes;
        EditionIconList icons;
        icons.addEditionBitmap(m_dir.filePath(name).toStdString());
        return icons.icon(0).toImage();
    };
    const QImage eight =
        load("rle8.bmp", runLengthBitmap(8, rle8, static_cast<std::uint32_t>(rle8.size())));
    EXPECT_EQ(eight.pixelColor(5, 15), QColor(10, 10, 10));
    EXPECT_EQ(eight.pixelColor(5, 8), QColor(80, 80, 80));
    EXPECT_EQ(eight.pixelColor(5, 7), QColor(1, 2, 3));
    EXPECT_EQ(eight.pixelColor(5, 0), QColor(1, 2, 3));
    const QImage four =
        load("rle4.bmp", runLengthBitmap(4, rle4, static_cast<std::uint32_t>(rle4.size())));
    EXPECT_EQ(four.pixelColor(0, 3), QColor(1, 2, 3));
    EXPECT_EQ(four.pixelColor(7, 3), QColor(70, 70, 70));
    EXPECT_EQ(four.pixelColor(15, 12), QColor(150, 150, 150));

    // Data cut short, or shorter than the header says: damaged.
    for (const std::string& bytes :
         {runLengthBitmap(8, rle8.substr(0, 10), 10),
          runLengthBitmap(8, rle8, static_cast<std::uint32_t>(rle8.size() + 100))}) {
        std::ofstream(m_dir.filePath("cut.bmp").toStdString(), std::ios::binary) << bytes;
        EXPECT_THROW(m_icons.addEditionBitmap(m_dir.filePath("cut.bmp").toStdString()),
                     std::runtime_error);
    }
}

// Every depth Qt writes decodes to the very pixels Qt's own reader gives.
TEST_F(EditionIconListTest, EachPixelFormatDecodesAsQtDecodesIt) {
    QImage picture(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, qRgba(x * 16, y * 16, (x ^ y) * 16, 255));
    const QImage::Format formats[] = {QImage::Format_Mono, QImage::Format_Indexed8,
                                      QImage::Format_RGB32, QImage::Format_ARGB32};
    for (const QImage::Format format : formats) {
        SCOPED_TRACE(format);
        const QString path = m_dir.filePath(QStringLiteral("f%1.bmp").arg(format));
        ASSERT_TRUE(picture.convertToFormat(format).save(path, "BMP"));
        const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
        EditionIconList icons;
        icons.addEditionBitmap(path.toStdString());
        EXPECT_EQ(icons.icon(0).toImage().convertToFormat(QImage::Format_RGB32), expected);
    }
}

}  // namespace
}  // namespace tessar
