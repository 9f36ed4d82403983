#pragma once
// File names between Qt's text and the file system, which holds them as bytes (UTF-8 in
// practice).

#include <QString>
#include <filesystem>
#include <string_view>

namespace tessar {

// A name typed, chosen in a dialog or given on the command line, as the file system holds it.
std::filesystem::path fileSystemPath(const QString& name);
// The bytes of a file name (or of a text built from one) as Qt's text, to show or to open.
QString qtFileName(std::string_view bytes);

}  // namespace tessar
