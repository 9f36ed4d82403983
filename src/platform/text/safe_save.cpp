#include "platform/text/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/file_name.h"

namespace tessar {

namespace {

// mkstemp's six letters and digits after the file's own name.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

bool isTemporaryOf(std::string_view entry, std::string_view name) {
    if (entry.size() != name.size() + kTemporarySuffix.size() || !entry.starts_with(name) ||
        entry[name.size()] != '.')
        return false;
    for (const char c : entry.substr(name.size() + 1))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Removes what a save ended by a signal or a crash left beside `path`: a regular file of ours
// named like our temporaries and still with mkstemp's private mode (the save gives the
// temporary its final mode only just before the rename).
void removeLeftTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string name = path.filename().native();
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, name)) continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0600)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The mode a new file gets: the old file's, else what the umask leaves of 0666.
mode_t modeFor(const std::filesystem::path& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, QByteArrayView bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written =
            ::write(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        // A write that takes nothing without an error would loop for ever: count it as full.
        if (written == 0) errno = ENOSPC;
        if (written <= 0) return false;
        done += written;
    }
    return true;
}

// Makes the rename itself last; a file system that cannot sync a folder says EINVAL.
bool syncFolder(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

}  // namespace

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : std::runtime_error(
          QCoreApplication::translate("tessar::FileWriteError", "Cannot write \"%1\": %2")
              .arg(path, reason)
              .toStdString()),
      m_path(path),
      m_reason(reason) {}

SafeSaveFile::SafeSaveFile(const std::filesystem::path& path) : m_path(path), m_target(path) {
    // A link stays a link: its target is the file replaced.
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        m_target = std::filesystem::weakly_canonical(path, ec);
        if (ec) fail(ec.value());
    }
    removeLeftTemporaries(m_target);
    m_mode = modeFor(m_target);
    m_temporary = m_target.native() + std::string(kTemporarySuffix);
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0) fail(errno);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

SafeSaveFile::~SafeSaveFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_renamed) ::unlink(m_temporary.c_str());
}

void SafeSaveFile::fail(int error) const {
    throw FileWriteError(qtFileName(m_path.native()), QString::fromLocal8Bit(std::strerror(error)));
}

qint64 SafeSaveFile::readData(char*, qint64) {
    return -1;
}

qint64 SafeSaveFile::writeData(const char* data, qint64 size) {
    if (m_error != 0 || m_fd < 0) return -1;
    if (!writeAll(m_fd, QByteArrayView(data, size))) {
        m_error = errno;
        return -1;
    }
    return size;
}

void SafeSaveFile::commit() {
    close();
    if (m_error != 0) fail(m_error);
    if (::fchmod(m_fd, static_cast<mode_t>(m_mode)) != 0 || ::fsync(m_fd) != 0) fail(errno);
    const int fd = std::exchange(m_fd, -1);
    // A late write error shows at the close.
    if (::close(fd) != 0) fail(errno);
    m_renamed = ::rename(m_temporary.c_str(), m_target.c_str()) == 0;
    if (!m_renamed || !syncFolder(m_target)) fail(errno);
}

void saveFileSafely(const std::filesystem::path& path, QByteArrayView bytes) {
    SafeSaveFile file(path);
    file.write(bytes.data(), bytes.size());
    file.commit();
}

void reportFileSizeLimitAsError() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace tessar
