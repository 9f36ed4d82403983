#include "platform/widgets/desktop_shell.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace tessar {

bool QtDesktopShell::OpenWithShell(const QString& target) {
    // An address with its scheme goes as it is, its "%xx" untouched; a lone "%" can only be
    // written "%25" (Qt's tolerant reading would then encode every "%" once more). A bare
    // "host/page" becomes an http address, a path a file address.
    static const QRegularExpression lonePercent(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    const QUrl asWritten(QString(target).replace(lonePercent, QStringLiteral("%25")),
                         QUrl::StrictMode);
    const QUrl url = asWritten.isValid() && !asWritten.scheme().isEmpty()
                         ? asWritten
                         : QUrl::fromUserInput(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace tessar
