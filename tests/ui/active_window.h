#pragma once
// Waiting until a window is the application's active one. QTest's wait also counts a window
// whose owner is active, so it returns at once for a dialog-type window over the active one.

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tessar::test {

inline bool waitUntilActive(const QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

}  // namespace tessar::test
