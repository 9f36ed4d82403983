#pragma once
// Writing a whole file so that a failure leaves the old one as it was: the bytes go to a
// temporary file beside it, which replaces the old file only once every write has succeeded
// and the bytes are on the disk.

#include <QByteArrayView>
#include <QString>
#include <filesystem>
#include <stdexcept>

namespace tessar {

// A file that could not be written; the text names the file and gives the system's reason.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const QString& path, const QString& reason);
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

// Replaces the file at `path` (through a symbolic link, its target) by `bytes`. The new file
// keeps the old one's permissions, read-only ones too. Throws FileWriteError when any step
// fails; the old file then keeps every byte it had and no temporary file is left behind. A
// temporary that an ended save left beside the file ("deck.tsd.XXXXXX") is removed first.
void saveFileSafely(const std::filesystem::path& path, QByteArrayView bytes);

// Makes a write past the process's file-size limit fail with "File too large", which the save
// reports, instead of SIGXFSZ ending the program with the user's work unsaved. main() calls it
// first.
void reportFileSizeLimitAsError();

}  // namespace tessar
