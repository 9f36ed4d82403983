#include "platform/text/file_name.h"

#include <QByteArray>
#include <QFile>

namespace tessar {

std::filesystem::path fileSystemPath(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

QString qtFileName(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace tessar
