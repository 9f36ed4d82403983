#pragma once
// Writing a whole file so that a failure leaves the old one as it was: the bytes go to a
// temporary file beside it, which replaces the old file only once every write and the final
// flush have succeeded.

#include <QByteArray>
#include <QString>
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

// Replaces the file at `path` by `bytes`. Throws FileWriteError when any step fails; the old
// file then keeps every byte it had and no temporary file is left behind.
void saveFileSafely(const QString& path, const QByteArray& bytes);

// Makes a write past the process's file-size limit fail with "File too large", which the save
// reports, instead of SIGXFSZ ending the program with the user's work unsaved. main() calls it
// first.
void reportFileSizeLimitAsError();

}  // namespace tessar
