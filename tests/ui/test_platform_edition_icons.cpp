// Edition bitmaps becoming 16 x 16 icons in the list, the errors for files that cannot, and
// the decoding checked against Qt's own reader.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <fstream>
#include <stdexcept>

#include "platform/paint/edition_icon_list.h"
#include "platform/paint/pixel_grid_image.h"

namespace tessar {
namespace {

// Writes small image files into a temporary folder, adds them to an icon list and looks at the
// resulting pixels or at the error text. Accepted files get consecutive indices from 0, by which
// the icon is fetched again; refused ones throw and leave the list unchanged. The conversion
// between the pixel grid and QImage is tested by itself in both directions. Qt serves as writer of
// the files and as second opinion on how they decode.
class EditionIconListTest : public ::testing::Test {
protected:
    std::filesystem::path writeImage(const QString& name, QSize size, const char* format,
                                     QColor colour = Qt::red) const {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(name);
        // The format is given explicitly, so the file's ending does not decide it. One case below
        // relies on this to store a PNG under a .bmp name.
        EXPECT_TRUE(image.save(path, format));
        return path.toStdString();
    }

    QTemporaryDir m_dir;
    EditionIconList m_icons;
};

TEST_F(EditionIconListTest, BitmapsBecomeIconsInOrderAndLargerOnesAreScaled) {
    EXPECT_EQ(
        m_icons.addEditionBitmap(writeImage(QStringLiteral("a.bmp"), {16, 16}, "BMP", Qt::red)), 0);
    // A source that is not square still has to give a 16 x 16 icon.
    EXPECT_EQ(
        m_icons.addEditionBitmap(writeImage(QStringLiteral("b.bmp"), {48, 32}, "BMP", Qt::blue)),
        1);
    ASSERT_EQ(m_icons.count(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(m_icons.icon(i).size(), QSize(16, 16));
    // A pixel in the middle is compared, away from the edges where scaling could blend.
    EXPECT_EQ(m_icons.icon(0).toImage().pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(m_icons.icon(1).toImage().pixelColor(8, 8), QColor(Qt::blue));
}

TEST_F(EditionIconListTest, NoIconForMinusOneOrAnIndexOutsideTheList) {
    m_icons.addEditionBitmap(writeImage(QStringLiteral("a.bmp"), {16, 16}, "BMP"));
    EXPECT_TRUE(m_icons.icon(-1).isNull());
    // With one icon in the list, index 1 is the first one past the end.
    EXPECT_TRUE(m_icons.icon(1).isNull());
}

TEST_F(EditionIconListTest, FilesThatAreNoUsableBitmapAreRefusedWithTheReason) {
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    const std::filesystem::path damaged =
        m_dir.filePath(QStringLiteral("damaged.bmp")).toStdString();
    std::ofstream(damaged, std::ios::binary) << "BM\x10\x00 not really a bitmap";
    const Case cases[] = {
        {damaged, "the file is damaged or is not a bitmap"},
        {m_dir.filePath(QStringLiteral("missing.bmp")).toStdString(), "No such file or directory"},
        {writeImage(QStringLiteral("png.bmp"), {16, 16}, "PNG"),
         "the file is damaged or is not a bitmap"},
        {writeImage(QStringLiteral("narrow.bmp"), {15, 16}, "BMP"),
         "the bitmap is smaller than 16 x 16 pixels"},
        {writeImage(QStringLiteral("low.bmp"), {32, 8}, "BMP"),
         "the bitmap is smaller than 16 x 16 pixels"},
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
    // A refused file must not take up an index, or later icons would be shifted.
    EXPECT_EQ(m_icons.count(), 0);
}

// The core's icon shown: opaque without alpha, with its alpha where the grid has it.
TEST(PixelGridImage, KeepsAlphaOnlyWhereTheGridHasIt) {
    const PixelGrid opaque{2, 1, {0x102030, 0xFFFFFF}};
    const QImage rgb = toImage(opaque);
    EXPECT_EQ(rgb.format(), QImage::Format_RGB32);
    EXPECT_EQ(rgb.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(rgb.pixel(1, 0), qRgb(0xFF, 0xFF, 0xFF));
    // The top byte is the alpha: 0x80102030 is the colour 10 20 30 at alpha 80.
    const PixelGrid seeThrough{2, 1, {0x80102030, 0x00FFFFFF}, true};
    const QImage argb = toImage(seeThrough);
    EXPECT_EQ(argb.format(), QImage::Format_ARGB32);
    EXPECT_EQ(argb.pixel(0, 0), qRgba(0x10, 0x20, 0x30, 0x80));
    EXPECT_EQ(qAlpha(argb.pixel(1, 0)), 0);
    // RGB32 holds the first pixel as 0xFF102030, so the way back has to drop the top byte to give
    // 0x102030 again.
    EXPECT_EQ(toPixelGrid(rgb).pixels, opaque.pixels);
}

// Every depth Qt writes decodes to the very pixels Qt's own reader gives.
TEST_F(EditionIconListTest, EachPixelFormatDecodesAsQtDecodesIt) {
    QImage picture(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, qRgba(x * 16, y * 16, (x ^ y) * 16, 255));
    // These are 1 bit, 8 bits with a palette, and 32 bits without and with alpha in memory. At 16
    // x 16 no scaling blurs the comparison.
    const QImage::Format formats[] = {QImage::Format_Mono, QImage::Format_Indexed8,
                                      QImage::Format_RGB32, QImage::Format_ARGB32};
    for (const QImage::Format format : formats) {
        SCOPED_TRACE(format);
        const QString path = m_dir.filePath(QStringLiteral("f%1.bmp").arg(format));
        ASSERT_TRUE(picture.convertToFormat(format).save(path, "BMP"));
        // The expected picture is read back from the file, not taken from the source picture,
        // because the 1-bit and palette formats lose colours when saved.
        const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
        // A new list per format keeps the icon at index 0.
        EditionIconList icons;
        icons.addEditionBitmap(path.toStdString());
        EXPECT_EQ(icons.icon(0).toImage().convertToFormat(QImage::Format_RGB32), expected);
    }
}

}  // namespace
}  // namespace tessar
