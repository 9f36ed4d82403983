#pragma once
// Real write failures for tests: a tiny tmpfs filled to the last block (where the test may
// mount one), or a file-size limit that the kernel enforces on a child process.

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

namespace tessar::test {

// The file's bytes; empty when it cannot be read.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes as the file's whole content; false when it cannot.
inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

enum class WriteFailure { FullDisk, FileSizeLimit };

inline std::ostream& operator<<(std::ostream& out, WriteFailure kind) {
    return out << (kind == WriteFailure::FullDisk ? "FullDisk" : "FileSizeLimit");
}

inline std::string writeFailureName(const testing::TestParamInfo<WriteFailure>& info) {
    return info.param == WriteFailure::FullDisk ? "FullDisk" : "FileSizeLimit";
}

// A folder where writing fails: place the files that must survive first, then `run` the step
// that writes.
class FailingFolder {
public:
    explicit FailingFolder(WriteFailure kind) : m_kind(kind) {
        if (kind == WriteFailure::FullDisk)
            m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                                "size=64k") == 0;
    }
    ~FailingFolder() {
        if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }

    // Why a machine cannot make this failure, or empty when it can.
    std::string unavailable() const {
        if (!m_dir.isValid()) return "no temporary folder";
        if (m_kind == WriteFailure::FullDisk && !m_mounted)
            return "cannot mount a tmpfs here (needs root)";
        return {};
    }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // The system's text for the failure the kernel gives.
    QString reason() const {
        return QString::fromLocal8Bit(
            std::strerror(m_kind == WriteFailure::FullDisk ? ENOSPC : EFBIG));
    }

    // Runs `body` in this process on the filled tmpfs and returns the text it returns. A
    // file-size limit is only ever set on a child process (see `prepare`): this process keeps
    // SIGXFSZ at its default, as the programs are the ones that must survive the limit.
    std::string run(const std::function<std::string()>& body) {
        fill();
        return body();
    }

    // Makes the failure for `child` before it is started: fills the tmpfs, or limits the files
    // the child writes to `limit` bytes with SIGXFSZ at its default, as a user's shell would.
    void prepare(QProcess& child, rlim_t limit) {
        if (m_kind == WriteFailure::FullDisk) {
            fill();
            return;
        }
        child.setChildProcessModifier([limit] {
            const rlimit limited{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &limited);
            ::signal(SIGXFSZ, SIG_DFL);
        });
    }

    // Frees the space the filler took, so the next write can succeed.
    void makeRoom() const { QFile::remove(m_dir.filePath(QString::fromLatin1(kFiller))); }

    // Mounts the full tmpfs again four times as large, the filler still on it, as a full disk
    // is given room; false when it cannot.
    bool remountLarger() const {
        return m_mounted && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                                    MS_REMOUNT, "size=256k") == 0;
    }

    // Every entry of the folder, to show that no temporary file stays behind.
    QStringList entries() const {
        QStringList names = QDir(path()).entryList(QDir::AllEntries | QDir::Hidden |
                                                   QDir::NoDotAndDotDot | QDir::System);
        names.removeAll(QString::fromLatin1(kFiller));
        return names;
    }

private:
    static constexpr char kFiller[] = "filler";

    // Takes every free block of the tmpfs.
    void fill() const {
        QFile filler(m_dir.filePath(QString::fromLatin1(kFiller)));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

    WriteFailure m_kind;
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

}  // namespace tessar::test
