// The texts painted over the screen while loading and closing: their places and their colours.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "core/main/overlay_layout.h"
#include "platform/paint/artwork.h"
#include "platform/widgets/screen_overlay.h"

namespace tessar {
namespace {

// The tests find the painted texts by these two colours: navy for a title, lime for a file line.
// The match is exact and includes alpha, so edge pixels blended by antialiasing do not count.
const QColor kNavy(0, 0, 128);
const QColor kLime(0, 255, 0);

// The bounding box of the pixels of exactly this colour.
QRect pixelsOf(const QImage& image, const QColor& colour) {
    // A null rectangle united with a pixel becomes that pixel, so an image without the colour
    // returns an empty box. Pixels at (3, 4) and (7, 5) give a box at (3, 4) of 5 by 2.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
}

// Holds the overlay under test and works out independently where its texts belong: a text is
// measured in the font expected of the overlay, and overlayLayout turns the width into a place.
// The tests then compare that box with the coloured pixels of a grab.
class ScreenOverlayTest : public ::testing::Test {
protected:
    static QFont arial(int points, bool bold) {
        QFont font(QStringLiteral("Arial"), points);
        font.setStyleHint(QFont::SansSerif);
        font.setBold(bold);
        return font;
    }

    QImage shown() { return m_overlay.grab().toImage(); }

    // Measured against the grabbed image, so that points become pixels at its resolution: at 96
    // dpi, 50 points are about 67 pixels.
    static int widthOf(const QImage& device, const QFont& font, const QString& text) {
        return QFontMetrics(font, &device).horizontalAdvance(text);
    }

    // Where a text with its top edge at topLeft may paint.
    static QRect textBox(const QImage& device, const QFont& font, const QString& text,
                         const Point& topLeft) {
        // The advance width and full font height are an outer bound for the ink, so the tests ask
        // whether the box contains the pixels, not whether the two are equal.
        return {QPoint(topLeft.x, topLeft.y),
                QSize(widthOf(device, font, text), QFontMetrics(font, &device).height())};
    }

    // Callers pass 0 for the inputs that the place they read should not depend on.
    OverlayLayout layout(int titleWidth, int fileLineWidth, int mainWindowLeft) const {
        return overlayLayout(m_screen.width(), m_screen.height(), titleWidth, fileLineWidth,
                             mainWindowLeft);
    }

    ScreenOverlay m_overlay;
    QSize m_screen = QGuiApplication::primaryScreen()->size();
};

TEST_F(ScreenOverlayTest, CoversThePrimaryScreen) {
    m_overlay.showLoadingTitle();
    EXPECT_TRUE(m_overlay.isVisible());
    EXPECT_EQ(m_overlay.geometry(), QGuiApplication::primaryScreen()->geometry());
}

TEST_F(ScreenOverlayTest, LoadingPaintsTheTitleThenEachFileOnTheBanner) {
    const QString title = QStringLiteral("Loading spoilers...");
    m_overlay.showLoadingTitle();
    QImage image = shown();
    const QFont titleFont = arial(50, false);
    const int titleWidth = widthOf(image, titleFont, title);
    const QRect titleBox = textBox(image, titleFont, title, layout(titleWidth, 0, 0).loadingTitle);
    const QRect navy = pixelsOf(image, kNavy);
    ASSERT_FALSE(navy.isEmpty());
    EXPECT_TRUE(titleBox.contains(navy)) << navy.x() << "," << navy.y();
    EXPECT_TRUE(pixelsOf(image, kLime).isEmpty());
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);

    const QImage banner = loadingBanner();
    const Point bannerAt = layout(0, 0, 0).banner;
    const QRect bannerBox(QPoint(bannerAt.x, bannerAt.y), banner.size());
    // The banner may cover the title's descenders; above it the title stays as it was.
    const QRect aboveBanner(0, 0, image.width(), bannerBox.top());
    // Taken before any file line is shown, as the reference for the loop below. The copy ends one
    // row above the banner, because its height is the banner's top.
    const QImage titleAlone = image.copy(aboveBanner);
    const auto fileLineBox = [&](const QImage& device, const QString& fileName) {
        const QFont font = arial(16, true);
        const QString line = QStringLiteral("Loading ") + fileName;
        const int width = widthOf(device, font, line);
        return textBox(device, font, line, layout(0, width, 0).fileLine);
    };
    // The shorter name comes second: anything left of the longer line would stretch the lime box
    // beyond the place of the new one.
    for (const QString& fileName : {QStringLiteral("Northlands.tsp"), QStringLiteral("Ax.tsp")}) {
        m_overlay.showLoadingFile(fileName);
        image = shown();
        const QRect lime = pixelsOf(image, kLime);
        ASSERT_FALSE(lime.isEmpty());
        EXPECT_TRUE(fileLineBox(image, fileName).contains(lime)) << fileName.toStdString();
        EXPECT_TRUE(bannerBox.contains(lime));
        EXPECT_EQ(image.pixelColor(bannerBox.topLeft() + QPoint(2, 2)), banner.pixelColor(2, 2));
        // bottomRight() is the last pixel inside the box, at width - 1, so two pixels further in
        // is width - 3.
        EXPECT_EQ(image.pixelColor(bannerBox.bottomRight() - QPoint(2, 2)),
                  banner.pixelColor(banner.width() - 3, banner.height() - 3));
        EXPECT_EQ(image.copy(aboveBanner), titleAlone);
    }
}

TEST_F(ScreenOverlayTest, ClosingPaintsItsTitleBesideTheMainWindowAndClearingRemovesIt) {
    const QString title = QStringLiteral("Clearing memory...");
    m_overlay.showLoadingTitle();
    // Puts lime on the overlay first, so that its absence after showClosing means the file line
    // was removed.
    m_overlay.showLoadingFile(QStringLiteral("Alpha.tsp"));
    m_overlay.showClosing(120);
    const QImage image = shown();
    const QRect titleBox = textBox(image, arial(50, false), title, layout(0, 0, 120).closingTitle);
    const QRect navy = pixelsOf(image, kNavy);
    ASSERT_FALSE(navy.isEmpty());
    EXPECT_TRUE(titleBox.contains(navy));
    EXPECT_TRUE(pixelsOf(image, kLime).isEmpty());

    m_overlay.clearTexts();
    EXPECT_FALSE(m_overlay.isVisible());
}

}  // namespace
}  // namespace tessar
