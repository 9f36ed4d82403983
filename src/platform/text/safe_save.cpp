#include "platform/text/safe_save.h"

#include <QSaveFile>
#include <csignal>

namespace tessar {

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : std::runtime_error(QStringLiteral("Cannot write \"%1\": %2").arg(path, reason).toStdString()),
      m_path(path),
      m_reason(reason) {}

void saveFileSafely(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The reason must be read before cancelWriting() resets it.
    const auto fail = [&file, &path] {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileWriteError(path, reason);
    };
    // Unbuffered, so that each short write comes back here; retried, the next write gives the
    // kernel's reason (a buffered flush that fails part-way reports "Unknown error").
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail();
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) fail();
        done += written;
    }
    // commit() may report success after its own final flush failed: flush here and check.
    if (!file.flush()) fail();
    if (!file.commit()) fail();
}

void reportFileSizeLimitAsError() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace tessar
