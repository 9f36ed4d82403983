#pragma once
// A desktop that only remembers what it was asked to open, for tests.

#include <QStringList>

#include "platform/widgets/desktop_shell.h"

namespace tessar {

class RecordingDesktopShell : public DesktopShell {
public:
    bool OpenWithShell(const QString& target) override {
        m_opened.append(target);
        return true;
    }
    const QStringList& opened() const { return m_opened; }

private:
    QStringList m_opened;
};

}  // namespace tessar
