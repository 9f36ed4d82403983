#include "platform/widgets/screen_overlay.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "core/main/overlay_layout.h"
#include "platform/paint/artwork.h"
#include "platform/paint/pixel_grid_image.h"

namespace tessar {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kLime(0, 255, 0);

// Milliseconds between two file names put on the screen: about 30 a second.
constexpr qint64 kFileLineInterval = 33;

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

// Draws the text with its top edge, not its baseline, at topLeft.
void drawTextAt(QPainter& painter, const Point& topLeft, const QString& text) {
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
    m_title = tr("Loading spoilers...");
    m_closing = false;
    present();
}

void ScreenOverlay::showLoadingFile(const QString& fileName) {
    m_fileName = fileName;
    const QRect strip = paintFileLine();
    if (!m_bannerShown) {
        // The banner's first appearance is the last change of the window's shape.
        m_bannerShown = true;
        setMaskFromPicture();
        putOnScreen(strip);
    } else if (m_lastShown.elapsed() >= kFileLineInterval) {
        // A new name is drawn into the picture every time but shown at most this often:
        // putting it on the screen costs more than reading a small file.
        putOnScreen(strip);
    }
}

void ScreenOverlay::showClosing(int mainWindowLeft) {
    m_title = tr("Clearing memory...");
    m_closing = true;
    m_mainWindowLeft = mainWindowLeft - geometry().x();
    m_fileName.reset();
    present();
}

void ScreenOverlay::clearTexts() {
    m_title.clear();
    m_fileName.reset();
    m_bannerShown = false;
    m_picture = QImage();
    hide();
}

void ScreenOverlay::present() {
    m_picture = render();
    m_bannerShown = false;
    setMaskFromPicture();
    putOnScreen(rect());
}

void ScreenOverlay::setMaskFromPicture() {
    // X11 shows a transparent window black when no compositor runs: keep only the painted
    // pixels. Other platforms always composite.
    if (QGuiApplication::platformName() == u"xcb")
        setMask(QBitmap::fromImage(m_picture.createAlphaMask()));
}

void ScreenOverlay::putOnScreen(const QRect& area) {
    if (!isVisible()) show();
    repaint(area);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_lastShown.start();
}

QImage ScreenOverlay::render() const {
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetrics titleMetrics(titleFont(), &picture);
    const OverlayLayout layout = overlayLayout(
        width(), height(), titleMetrics.horizontalAdvance(m_title), 0, m_mainWindowLeft);
    painter.setFont(titleFont());
    painter.setPen(kNavy);
    drawTextAt(painter, m_closing ? layout.closingTitle : layout.loadingTitle, m_title);
    return picture;
}

QRect ScreenOverlay::paintFileLine() {
    if (m_banner.isNull()) m_banner = loadingBanner();
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QString line = tr("Loading %1").arg(*m_fileName);
    const QFontMetrics fileMetrics(fileFont(), &m_picture);
    const OverlayLayout layout =
        overlayLayout(width(), height(), 0, fileMetrics.horizontalAdvance(line), m_mainWindowLeft);
    const QRect banner(toQPoint(layout.banner), m_banner.size());
    // The new banner covers the previous name; a name longer than the banner is cut at its
    // edges, so that the window's shape stays as it is.
    painter.drawImage(banner.topLeft(), m_banner);
    painter.setClipRect(banner);
    painter.setFont(fileFont());
    painter.setPen(kLime);
    drawTextAt(painter, layout.fileLine, line);
    return banner;
}

void ScreenOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_picture);
}

}  // namespace tessar
