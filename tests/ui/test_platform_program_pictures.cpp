// The program's own pictures keep to what the windows need of them.

#include <gtest/gtest.h>

#include <QSet>

#include "platform/paint/program_pictures.h"

namespace tessar {
namespace {

TEST(LetteringPicture, IsBlackLetteringOnWhiteInTwoColours) {
    const QImage picture = letteringPicture();
    ASSERT_EQ(picture.size(), QSize(200, 50));
    QSet<QRgb> colours;
    int black = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y) & 0xFFFFFF;
            colours.insert(colour);
            black += colour == 0 ? 1 : 0;
        }
    EXPECT_EQ(colours, (QSet<QRgb>{0x000000, 0xFFFFFF}));
    EXPECT_GT(black, 500);
    EXPECT_LT(black, 200 * 50 / 3);
}

TEST(AboutPicture, StandsOnTheColourOfPixelOneOne) {
    const QImage picture = aboutPicture();
    ASSERT_EQ(picture.size(), QSize(300, 200));
    const QRgb background = picture.pixel(1, 1);
    // The corners are background; the middle of the lower band, where the texts go, is not.
    for (const QPoint corner : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 199), QPoint(299, 199)})
        EXPECT_EQ(picture.pixel(corner), background) << corner.x() << "," << corner.y();
    EXPECT_NE(picture.pixel(150, 170), background);
}

}  // namespace
}  // namespace tessar
