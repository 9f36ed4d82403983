/*
 * Each conversion pairs with its reverse: QFile's encoding for names, Latin-1 for arguments.
 */
#include "platform/text/file_name.h"

#include <QByteArray>
#include <QFile>

namespace tessar {

std::filesystem::path fileSystemPath(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

QStringList argumentsAsText(int argc, char** argv) {
    QStringList arguments;
    // UTF-8 "é" (C3 A9) becomes two characters here, and argumentPath() turns them back into the
    // same two bytes.
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLatin1(argv[i]));
    return arguments;
}

std::filesystem::path argumentPath(const QString& argument) {
    return argument.toLatin1().toStdString();
}

QString qtFileName(std::string_view bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace tessar
