#pragma once
// The hover label: a plain-text label that reports the mouse entering and leaving it, its button
// presses and its clicks.

#include "platform/widgets/plain_label.h"

namespace tessar {

class Active_Label : public PlainLabel {
    Q_OBJECT

public:
    explicit Active_Label(QWidget* parent = nullptr);

signals:
    void OnMouseEnter();
    void OnMouseLeave();
    void mousePressed();
    void mouseReleased();
    // A left button pressed and released over the label.
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_leftPressed = false;
};

}  // namespace tessar
