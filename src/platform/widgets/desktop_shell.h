#pragma once
// The desktop's default action on a file or a web address (a web address opens in the browser),
// behind an interface so that tests can record what would have been opened.

#include <QString>

namespace tessar {

class DesktopShell {
public:
    virtual ~DesktopShell() = default;

    // Hands the whole text to the desktop; false when the desktop could not act on it.
    virtual bool OpenWithShell(const QString& target) = 0;
};

// The real desktop, through QDesktopServices (xdg-open on Linux).
class QtDesktopShell : public DesktopShell {
public:
    bool OpenWithShell(const QString& target) override;
};

}  // namespace tessar
