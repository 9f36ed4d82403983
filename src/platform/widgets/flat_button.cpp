#include "platform/widgets/flat_button.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>

namespace tessar {

namespace {

// How much lighter the alternative fill is, in QColor::lighter's percent.
constexpr int kAlternativeLightness = 115;
// How far inside the edge the focus mark runs.
constexpr int kFocusInset = 3;

}  // namespace

TFlatButton::TFlatButton(QWidget* parent) : QAbstractButton(parent) {
    // Reached with Tab; a mouse click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void TFlatButton::setBoundsColor(const QColor& colour) {
    m_boundsColor = colour;
    update();
}

void TFlatButton::setSelectedColor(const QColor& colour) {
    m_selectedColor = colour;
    update();
}

void TFlatButton::setClickedColor(const QColor& colour) {
    m_clickedColor = colour;
    update();
}

void TFlatButton::setAlternativeFill(bool on) {
    m_alternativeFill = on;
    update();
}

void TFlatButton::setTransparent(bool on) {
    m_transparent = on;
    update();
}

QColor TFlatButton::frameColour() const {
    if (isDown()) return m_clickedColor;
    if (underMouse()) return m_selectedColor;
    return m_boundsColor;
}

QColor TFlatButton::fillColour() const {
    const QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
    const QColor background = owner->palette().color(owner->backgroundRole());
    return m_alternativeFill ? background.lighter(kAlternativeLightness) : background;
}

QSize TFlatButton::sizeHint() const {
    return fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(16, 10);
}

void TFlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_transparent) painter.fillRect(rect(), fillColour());
    painter.setPen(frameColour());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        // The dotted focus mark inside the frame, in the caption's colour.
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.drawRect(
            rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
    }
}

void TFlatButton::keyPressEvent(QKeyEvent* event) {
    // Space presses the button on its own; Enter presses it too.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TFlatButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
    emit mouseEntered();
}

void TFlatButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
    emit mouseLeft();
}

}  // namespace tessar
