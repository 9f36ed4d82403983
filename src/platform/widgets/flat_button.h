#pragma once
// The flat button: the parent's colour with a one-pixel frame that changes colour under the
// mouse and while pressed, and a centred caption.

#include <QAbstractButton>
#include <QColor>

namespace tessar {

class TFlatButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor BoundsColor READ boundsColor WRITE setBoundsColor)
    Q_PROPERTY(QColor SelectedColor READ selectedColor WRITE setSelectedColor)
    Q_PROPERTY(QColor ClickedColor READ clickedColor WRITE setClickedColor)
    Q_PROPERTY(bool AlternativeFill READ alternativeFill WRITE setAlternativeFill)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)

public:
    explicit TFlatButton(QWidget* parent = nullptr);

    // The frame normally, under the mouse and while pressed.
    QColor boundsColor() const { return m_boundsColor; }
    void setBoundsColor(const QColor& colour);
    QColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor& colour);
    QColor clickedColor() const { return m_clickedColor; }
    void setClickedColor(const QColor& colour);
    // Fills the button a little lighter than its parent.
    bool alternativeFill() const { return m_alternativeFill; }
    void setAlternativeFill(bool on);
    // Paints only the frame and the caption over whatever lies beneath.
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);

    QSize sizeHint() const override;

signals:
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The colours the button paints with in its present state.
    QColor frameColour() const;
    QColor fillColour() const;

    QColor m_boundsColor{192, 192, 192};
    QColor m_selectedColor{Qt::white};
    QColor m_clickedColor{166, 202, 240};
    bool m_alternativeFill = false;
    bool m_transparent = false;
};

}  // namespace tessar
