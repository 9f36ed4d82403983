// The texts painted over the screen while loading and closing: their places and their colours.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/artwork.h"
#include "platform/screen_overlay.h"

namespace tessar {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kLime(0, 255, 0);

TEST(ScreenOverlayLayout, PlacesTextsAndBannerAroundTheScreenMiddle) {
    struct Case {
        QSize screen;
        int titleWidth;
        int fileLineWidth;
        int mainWindowLeft;
        OverlayLayout expected;
    };
    const Case cases[] = {
        {{1920, 1080}, 501, 203, 622, {{709, 515}, {672, 515}, {810, 590}, {859, 597}}},
        {{1366, 767}, 500, 1500, 0, {{433, 358}, {50, 358}, {533, 433}, {-67, 440}}},
        {{800, 600}, 901, 0, -20, {{-50, 275}, {30, 275}, {250, 350}, {400, 357}}},
    };
    for (const Case& c : cases) {
        const OverlayLayout layout =
            ScreenOverlay::layoutFor(c.screen, c.titleWidth, c.fileLineWidth, c.mainWindowLeft);
        EXPECT_EQ(layout.loadingTitle, c.expected.loadingTitle) << c.screen.width();
        EXPECT_EQ(layout.closingTitle, c.expected.closingTitle) << c.screen.width();
        EXPECT_EQ(layout.banner, c.expected.banner) << c.screen.width();
        EXPECT_EQ(layout.fileLine, c.expected.fileLine) << c.screen.width();
    }
}

// The bounding box of the pixels of exactly this colour.
QRect pixelsOf(const QImage& image, const QColor& colour) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
}

class ScreenOverlayTest : public ::testing::Test {
protected:
    static QFont arial(int points, bool bold) {
        QFont font(QStringLiteral("Arial"), points);
        font.setStyleHint(QFont::SansSerif);
        font.setBold(bold);
        return font;
    }

    QImage shown() { return m_overlay.grab().toImage(); }

    static int widthOf(const QImage& device, const QFont& font, const QString& text) {
        return QFontMetrics(font, &device).horizontalAdvance(text);
    }

    // Where a text with its top edge at topLeft may paint.
    static QRect textBox(const QImage& device, const QFont& font, const QString& text,
                         const QPoint& topLeft) {
        return {topLeft, QSize(widthOf(device, font, text), QFontMetrics(font, &device).height())};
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
    const QRect titleBox = textBox(
        image, titleFont, title, ScreenOverlay::layoutFor(m_screen, titleWidth, 0, 0).loadingTitle);
    const QRect navy = pixelsOf(image, kNavy);
    ASSERT_FALSE(navy.isEmpty());
    EXPECT_TRUE(titleBox.contains(navy)) << navy.x() << "," << navy.y();
    EXPECT_TRUE(pixelsOf(image, kLime).isEmpty());
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);

    const QImage banner = loadingBanner();
    const QRect bannerBox(ScreenOverlay::layoutFor(m_screen, 0, 0, 0).banner, banner.size());
    // The banner may cover the title's descenders; above it the title stays as it was.
    const QRect aboveBanner(0, 0, image.width(), bannerBox.top());
    const QImage titleAlone = image.copy(aboveBanner);
    const auto fileLineBox = [&](const QImage& device, const QString& fileName) {
        const QFont font = arial(16, true);
        const QString line = QStringLiteral("Loading ") + fileName;
        const int width = widthOf(device, font, line);
        return textBox(device, font, line,
                       ScreenOverlay::layoutFor(m_screen, 0, width, 0).fileLine);
    };
    for (const QString& fileName : {QStringLiteral("Northlands.tsp"), QStringLiteral("Ax.tsp")}) {
        m_overlay.showLoadingFile(fileName);
        image = shown();
        const QRect lime = pixelsOf(image, kLime);
        ASSERT_FALSE(lime.isEmpty());
        EXPECT_TRUE(fileLineBox(image, fileName).contains(lime)) << fileName.toStdString();
        EXPECT_TRUE(bannerBox.contains(lime));
        EXPECT_EQ(image.pixelColor(bannerBox.topLeft() + QPoint(2, 2)), banner.pixelColor(2, 2));
        EXPECT_EQ(image.pixelColor(bannerBox.bottomRight() - QPoint(2, 2)),
                  banner.pixelColor(banner.width() - 3, banner.height() - 3));
        EXPECT_EQ(image.copy(aboveBanner), titleAlone);
    }
}

TEST_F(ScreenOverlayTest, ClosingPaintsItsTitleBesideTheMainWindowAndClearingRemovesIt) {
    const QString title = QStringLiteral("Clearing memory...");
    m_overlay.showLoadingTitle();
    m_overlay.showLoadingFile(QStringLiteral("Alpha.tsp"));
    m_overlay.showClosing(120);
    const QImage image = shown();
    const QRect titleBox = textBox(image, arial(50, false), title,
                                   ScreenOverlay::layoutFor(m_screen, 0, 0, 120).closingTitle);
    const QRect navy = pixelsOf(image, kNavy);
    ASSERT_FALSE(navy.isEmpty());
    EXPECT_TRUE(titleBox.contains(navy));
    EXPECT_TRUE(pixelsOf(image, kLime).isEmpty());

    m_overlay.clearTexts();
    EXPECT_FALSE(m_overlay.isVisible());
}

}  // namespace
}  // namespace tessar
