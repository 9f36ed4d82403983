#include "ui/main/lettering_glow_corner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "platform/paint/pixel_grid_image.h"
#include "platform/paint/program_pictures.h"

namespace tessar {

namespace {

QRgb toRgb(const Rgb& colour) {
    return qRgb(colour.red, colour.green, colour.blue);
}

}  // namespace

LetteringGlowCorner::LetteringGlowCorner(QWidget* panel)
    : QWidget(panel), m_frame(kPlace.size(), QImage::Format_RGB32) {
    setGeometry(kPlace);
    // A painted picture only: clicks reach whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    m_timer2.setInterval(100);
    connect(&m_timer2, &QTimer::timeout, this, &LetteringGlowCorner::Timer2Timer);
}

void LetteringGlowCorner::start() {
    if (m_stopped) return;
    m_points = letteringPoints(toPixelGrid(letteringPicture()));
    m_glow = LetteringGlow{};
    // Keys reach the focused control first; watching the application sees them all.
    qApp->installEventFilter(this);
    m_timer2.start();
}

void LetteringGlowCorner::stop() {
    m_stopped = true;
    m_timer2.stop();
    m_points.clear();
    qApp->removeEventFilter(this);
}

void LetteringGlowCorner::Timer2Timer() {
    const std::optional<Rgb> colour = m_glow.tick();
    m_frame.fill(toRgb(LetteringGlow::kBase));
    if (colour) {
        const QRgb ink = toRgb(*colour);
        for (const Point& point : m_points) m_frame.setPixel(point.x, point.y, ink);
    }
    if (isHidden()) {
        // Above the panel's labels, which the lettering covers.
        raise();
        show();
    }
    m_framePending = true;
    update();
}

void LetteringGlowCorner::FormKeyUp(int key) {
    if (key == Qt::Key_F12) stop();
}

bool LetteringGlowCorner::eventFilter(QObject* watched, QEvent* event) {
    // A held key repeats its release too: only the one that lets go counts.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window() &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        FormKeyUp(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void LetteringGlowCorner::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, m_frame);
    // Once stopped, a painting that is not a tick's is the panel repainting its corner: from
    // then on the panel shows what it holds there.
    if (m_stopped && !m_framePending)
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    m_framePending = false;
}

}  // namespace tessar
