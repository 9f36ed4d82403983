/*
 * Changes the flag only when it differs, then puts back the geometry and visibility read
 * beforehand, since setWindowFlag() hides the window.
 */
#include "platform/topmost.h"

#include <QWidget>

namespace tessar {

void setTopmost(QWidget* window, bool on) {
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    const bool wasVisible = window->isVisible();
    const QRect place = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->setGeometry(place);
    if (wasVisible) window->show();
}

}  // namespace tessar
