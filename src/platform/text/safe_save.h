#pragma once
// Writing a whole file so that a failure leaves the old one as it was: the bytes go to a
// temporary file beside it, which replaces the old file only once every write has succeeded
// and the bytes are on the disk.

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <filesystem>
#include <stdexcept>
#include <string>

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

// A file written a piece at a time through a temporary file beside it, for writers that
// stream (QPdfWriter): commit() then replaces the file at `path` as saveFileSafely does.
// Dropped without a commit, or after a failed write, the temporary goes and the old file
// stays as it was.
class SafeSaveFile : public QIODevice {
public:
    // Creates the temporary, open for writing; throws FileWriteError.
    explicit SafeSaveFile(const std::filesystem::path& path);
    ~SafeSaveFile() override;

    // Gives the temporary the old file's mode, puts it on the disk and renames it over the
    // file. Throws FileWriteError with the reason of the first write that failed, if any.
    void commit();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    [[noreturn]] void fail(int error) const;

    std::filesystem::path m_path;    // as the caller named it, for the error
    std::filesystem::path m_target;  // the file replaced: a link's target
    unsigned m_mode = 0;
    std::string m_temporary;
    int m_fd = -1;
    bool m_renamed = false;
    int m_error = 0;  // of the first failed write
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
