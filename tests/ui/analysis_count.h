#pragma once
// Waiting until an analysis window shows the count of its last activation, which is made on a
// thread of its own.

#include <QTest>

#include "ui/analysis/analysis_window.h"

namespace tessar::test {

inline bool waitForCount(const AnalysisWindow* window) {
    return QTest::qWaitFor([window] { return !window->counting(); });
}

}  // namespace tessar::test
