#pragma once
// The lettering glow in the details panel's lower right corner: one frame of the fading
// lettering every 100 ms, until F12 is released in the main window or the window closes.

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "core/main/lettering_glow.h"
#include "core/pixels/pixel_grid.h"

namespace tessar {

class LetteringGlowCorner : public QWidget {
    Q_OBJECT
public:
    static constexpr QRect kPlace{312, 240, 200, 50};

    // Lies over `panel`'s corner; shows nothing until the first frame.
    explicit LetteringGlowCorner(QWidget* panel);

    // Collects the lettering's points and starts Timer2.
    void start();
    // Stops the glow for the rest of the run and drops the points; the corner keeps its last
    // frame until something repaints that part of the panel, which then shows what lies there.
    void stop();
    bool running() const { return m_timer2.isActive(); }
    const std::vector<Point>& points() const { return m_points; }
    const QImage& frame() const { return m_frame; }

    // One frame: the panel's colour with the lettering in this tick's colour.
    void Timer2Timer();
    // A key released in the main window; F12 stops the glow.
    void FormKeyUp(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<Point> m_points;
    LetteringGlow m_glow;
    bool m_stopped = false;
    // A tick's frame is waiting to be painted: that painting is the glow's own.
    bool m_framePending = false;
    QImage m_frame;
    QTimer m_timer2;
};

}  // namespace tessar
