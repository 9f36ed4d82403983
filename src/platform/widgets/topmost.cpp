#include "platform/widgets/topmost.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tessar {

namespace {

// Marks a window that stands in the topmost layer only for the rule, not by its own state.
constexpr const char* kLifted = "tessarLiftedAboveTopmost";

bool staysOnTop(const QWidget* window) {
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool lifted(const QWidget* window) {
    return window->property(kLifted).toBool();
}

void applyTopmost(QWidget* window, bool on) {
    Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) return;
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // The widget keeps the flag for a native window created later; an existing one is told.
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle()) handle->setFlags(flags);
}

void setLifted(QWidget* window, bool on) {
    window->setProperty(kLifted, on ? QVariant(true) : QVariant());
    applyTopmost(window, on);
}

// The program's shown windows that stand in the topmost layer, lifted ones too, `except` aside.
QWidgetList topmostWindows(const QWidget* except) {
    QWidgetList windows = QApplication::topLevelWidgets();
    windows.removeIf([except](const QWidget* w) {
        const Qt::WindowType type = w->windowType();
        return w == except || !w->isVisible() || !staysOnTop(w) ||
               (type != Qt::Window && type != Qt::Dialog);
    });
    return windows;
}

}  // namespace

void setTopmost(QWidget* window, bool on) {
    window->setProperty(kLifted, QVariant());
    applyTopmost(window, on);
    if (on) return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool anyOwn = std::any_of(windows.begin(), windows.end(), [](const QWidget* w) {
        return w->isVisible() && staysOnTop(w) && !lifted(w);
    });
    if (anyOwn) return;
    for (QWidget* w : windows)
        if (lifted(w)) setLifted(w, false);
}

void standAboveTopmost(QWidget* window, QWidget* opener) {
    if (opener == nullptr && window->parentWidget() != nullptr) opener = window->parentWidget();
    if (opener != nullptr) opener = opener->window();

    const QWidgetList topmost = topmostWindows(window);
    QWidget* highest = nullptr;
    if (!topmost.isEmpty()) {
        QWidget* active = QApplication::activeWindow();
        highest = topmost.contains(opener)   ? opener
                  : topmost.contains(active) ? active
                                             : topmost.constFirst();
    }
    if (highest != nullptr && !staysOnTop(window)) setLifted(window, true);
    if (highest == nullptr && lifted(window)) setLifted(window, false);

    // Other kinds of window take no owner: a normal window held above another could never go
    // behind it.
    if (window->windowType() != Qt::Dialog) return;
    QWidget* owner = highest != nullptr ? highest : opener;
    window->winId();
    window->windowHandle()->setTransientParent(owner != nullptr ? owner->windowHandle() : nullptr);
}

void showAboveTopmost(QWidget* window, QWidget* opener) {
    standAboveTopmost(window, opener);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tessar
