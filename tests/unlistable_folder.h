#pragma once
// A folder that cannot be listed, for real: mode 000. Root may list any folder, so under root
// the listing must run as another user: `UnprivilegedFiles` gives this thread the file-system
// identity of nobody (which takes root's right to read every folder away) for its lifetime.

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace tessar::test {

inline constexpr uid_t kNobody = 65534;

class UnlistableFolder {
public:
    // Makes the folder `path`, readable by nobody.
    explicit UnlistableFolder(std::filesystem::path path) : m_path(std::move(path)) {
        std::filesystem::create_directory(m_path);
        ::chmod(m_path.c_str(), 0);
    }
    ~UnlistableFolder() { ::chmod(m_path.c_str(), 0755); }
    UnlistableFolder(const UnlistableFolder&) = delete;
    UnlistableFolder& operator=(const UnlistableFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class UnprivilegedFiles {
public:
    UnprivilegedFiles() {
        if (::geteuid() != 0) return;
        ::setfsuid(kNobody);
        m_changed = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == kNobody;
    }
    ~UnprivilegedFiles() {
        if (m_changed) ::setfsuid(0);
    }
    UnprivilegedFiles(const UnprivilegedFiles&) = delete;
    UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

private:
    bool m_changed = false;
};

}  // namespace tessar::test
