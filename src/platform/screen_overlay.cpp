/*
 * Keeps the overlay's texts as state and turns them into one finished picture. The show methods
 * change that state and end in present(), which renders the picture, makes the window visible and
 * repaints before returning; paintEvent() only copies the picture. A title stays while the file
 * names change, until another title replaces it or clearTexts() removes it.
 */
#include "platform/screen_overlay.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "core/main/overlay_layout.h"
#include "platform/artwork.h"

namespace tessar {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kLime(0, 255, 0);

QFont titleFont() {
    QFont font(QStringLiteral("Arial"), 50);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont fileFont() {
    QFont font(QStringLiteral("Arial"), 16);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    return font;
}

QPoint toQPoint(const OverlayPoint& point) {
    return {point.x, point.y};
}

// Draws the text with its top edge, not its baseline, at topLeft.
void drawTextAt(QPainter& painter, const OverlayPoint& topLeft, const QString& text) {
    painter.drawText(toQPoint(topLeft) + QPoint(0, painter.fontMetrics().ascent()), text);
}

}  // namespace

ScreenOverlay::ScreenOverlay(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
}

void ScreenOverlay::showLoadingTitle() {
    m_title = QStringLiteral("Loading spoilers...");
    m_closing = false;
    present();
}

void ScreenOverlay::showLoadingFile(const QString& fileName) {
    m_fileName = fileName;
    present();
}

void ScreenOverlay::showClosing(int mainWindowLeft) {
    m_title = QStringLiteral("Clearing memory...");
    m_closing = true;
    // The layout works in the overlay's own coordinates: with the screen starting at x = 1920, a
    // main window at 2020 gives 100.
    m_mainWindowLeft = mainWindowLeft - geometry().x();
    m_fileName.reset();
    present();
}

void ScreenOverlay::clearTexts() {
    m_title.clear();
    m_fileName.reset();
    m_picture = QImage();
    hide();
}

void ScreenOverlay::present() {
    // Render first: both the mask and paintEvent() take their pixels from m_picture.
    m_picture = render();
    // X11 shows a transparent window black when no compositor runs: keep only the painted
    // pixels. Other platforms always composite.
    if (QGuiApplication::platformName() == u"xcb")
        setMask(QBitmap::fromImage(m_picture.createAlphaMask()));
    if (!isVisible()) show();
    repaint();
    // Lets the window system's pending events through while the caller is busy; clicks and keys
    // stay queued, so they cannot re-enter the caller here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QImage ScreenOverlay::render() const {
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // With no file the line is empty and measures 0, and the banner is left out too.
    const QString line = m_fileName ? QStringLiteral("Loading ") + *m_fileName : QString();
    // Measured for the picture itself, so that the widths match the text drawn into it.
    const QFontMetrics titleMetrics(titleFont(), &picture);
    const QFontMetrics fileMetrics(fileFont(), &picture);
    const OverlayLayout layout =
        overlayLayout(width(), height(), titleMetrics.horizontalAdvance(m_title),
                      fileMetrics.horizontalAdvance(line), m_mainWindowLeft);

    painter.setFont(titleFont());
    painter.setPen(kNavy);
    drawTextAt(painter, m_closing ? layout.closingTitle : layout.loadingTitle, m_title);
    if (m_fileName) {
        painter.drawImage(toQPoint(layout.banner), loadingBanner());
        painter.setFont(fileFont());
        painter.setPen(kLime);
        drawTextAt(painter, layout.fileLine, line);
    }
    return picture;
}

void ScreenOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Copies alpha as well instead of blending, so transparent pixels of the picture overwrite
    // what was there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_picture);
}

}  // namespace tessar
