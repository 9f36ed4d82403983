#include "platform/widgets/topmost.h"

#include <QWidget>
#include <QWindow>

namespace tessar {

void setTopmost(QWidget* window, bool on) {
    Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) return;
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // The widget keeps the flag for a native window created later; an existing one is told.
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle()) handle->setFlags(flags);
}

}  // namespace tessar
