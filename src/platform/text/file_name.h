#pragma once
// File names between Qt's text and the file system, which holds them as bytes (UTF-8 in
// practice).

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string_view>

namespace tessar {

// A name typed or chosen in a dialog, as the file system holds it.
std::filesystem::path fileSystemPath(const QString& name);
// The program's arguments as Qt's text, one character a byte (Latin-1), for a parser: an
// argument read back with `argumentPath` is exactly the bytes given, UTF-8 or not.
QStringList argumentsAsText(int argc, char** argv);
std::filesystem::path argumentPath(const QString& argument);
// The bytes of a file name (or of a text built from one) as Qt's text, to show or to open.
QString qtFileName(std::string_view bytes);

}  // namespace tessar
