/*
 * Turns Qt's hover and mouse events into signals, and accepts presses and releases so that they do
 * not travel on to the parent. m_leftPressed carries a left press over to its release.
 */
#include "platform/widgets/active_label.h"

#include <QMouseEvent>

namespace tessar {

Active_Label::Active_Label(QWidget* parent) : PlainLabel(parent) {}

void Active_Label::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit OnMouseEnter();
}

void Active_Label::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit OnMouseLeave();
}

void Active_Label::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) m_leftPressed = true;
    emit mousePressed();
}

void Active_Label::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click = event->button() == Qt::LeftButton && m_leftPressed &&
                       rect().contains(event->position().toPoint());
    // Cleared before the signals go out, so slots find the press finished.
    if (event->button() == Qt::LeftButton) m_leftPressed = false;
    if (click) emit clicked();
    emit mouseReleased();
}

}  // namespace tessar
