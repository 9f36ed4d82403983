#include "platform/widgets/desktop_shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace tessar {

bool QtDesktopShell::OpenWithShell(const QString& target) {
    // A bare "host/page" becomes an http address, a path a file address.
    const QUrl url = QUrl::fromUserInput(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace tessar
