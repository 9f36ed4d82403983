// Edition bitmaps becoming 16 x 16 icons, and the errors for files that cannot.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <stdexcept>

#include "platform/edition_icon_list.h"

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
        {m_dir.filePath("missing.bmp").toStdString(), "the file is damaged or is not a bitmap"},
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

}  // namespace
}  // namespace tessar
