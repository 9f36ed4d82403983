/*
 * Draws the focus frame as a child widget laid over the control. The child listens to the control
 * through an event filter: it fits and shows itself when focus arrives, hides when focus goes and
 * follows every resize.
 */
#include "platform/widgets/focus_mark.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace tessar {

namespace {

class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget* control) : QWidget(control) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(control->rect());
        control->installEventFilter(this);
        hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::FocusIn:
                setGeometry(control->rect());
                // Children the control gained after the mark was made would otherwise cover it.
                raise();
                show();
                break;
            case QEvent::FocusOut:
                hide();
                break;
            case QEvent::Resize:
                setGeometry(control->rect());
                break;
            default:
                break;
        }
        // False passes the event on, so the control still handles its own focus and size changes.
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

void markFocus(QWidget* control) {
    // The control owns the mark as its child and deletes it along with itself.
    new FocusMark(control);
}

}  // namespace tessar
