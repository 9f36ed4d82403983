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

constexpr QImage::Format kPictureFormat = QImage::Format_ARGB32_Premultiplied;
// Pixels kept around the texts, for antialiasing that reaches past their boxes.
constexpr int kPictureMargin = 2;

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
void drawTextAt(QPainter& painter, const QPoint& topLeft, const QString& text) {
    painter.drawText(topLeft + QPoint(0, painter.fontMetrics().ascent()), text);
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
    render();
    m_bannerShown = false;
    setMaskFromPicture();
    putOnScreen(QRect(m_pictureAt, m_picture.size()));
}

void ScreenOverlay::setMaskFromPicture() {
    // X11 shows a transparent window black when no compositor runs: keep only the painted
    // pixels. Other platforms always composite.
    if (QGuiApplication::platformName() == u"xcb")
        setMask(QRegion(QBitmap::fromImage(m_picture.createAlphaMask())).translated(m_pictureAt));
}

void ScreenOverlay::putOnScreen(const QRect& area) {
    if (!isVisible()) show();
    repaint(area);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_lastShown.start();
}

void ScreenOverlay::render() {
    // Measured on a picture, as the texts are drawn.
    const QImage device(1, 1, kPictureFormat);
    const QFontMetrics titleMetrics(titleFont(), &device);
    const int titleWidth = titleMetrics.horizontalAdvance(m_title);
    const OverlayLayout layout = overlayLayout(width(), height(), titleWidth, 0, m_mainWindowLeft);
    const QPoint titleAt = toQPoint(m_closing ? layout.closingTitle : layout.loadingTitle);
    // The picture covers what the title's letters and the banner can cover, not the screen:
    // every pass over it, and over the window's buffer, costs its area.
    QRect area =
        QRect(titleAt, QSize(titleWidth, titleMetrics.height())) |
        titleMetrics.boundingRect(m_title).translated(titleAt + QPoint(0, titleMetrics.ascent()));
    if (!m_closing)
        area |= QRect(toQPoint(layout.banner), QSize(kLoadingBannerWidth, kLoadingBannerHeight));
    area = area.adjusted(-kPictureMargin, -kPictureMargin, kPictureMargin, kPictureMargin) & rect();
    m_pictureAt = area.topLeft();
    m_picture = QImage(area.size(), kPictureFormat);
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    painter.translate(-m_pictureAt);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(titleFont());
    painter.setPen(kNavy);
    drawTextAt(painter, titleAt, m_title);
}

QRect ScreenOverlay::paintFileLine() {
    if (m_banner.isNull()) m_banner = loadingBanner();
    QPainter painter(&m_picture);
    painter.translate(-m_pictureAt);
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
    drawTextAt(painter, toQPoint(layout.fileLine), line);
    return banner;
}

void ScreenOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(m_pictureAt, m_picture);
}

}  // namespace tessar
