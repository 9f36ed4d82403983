#pragma once
// Reads a Windows bitmap straight into a small square icon, one row at a time, so that a bitmap
// of any size costs no more memory than one of its rows; each icon pixel is the mean of the
// bitmap pixels it covers. Uncompressed and run-length encoded bitmaps of every depth.

#include <QIODevice>
#include <QImage>

namespace tessar {

// Throws std::runtime_error when the file is no bitmap, holds less pixel data than its header
// promises ("damaged"), or is smaller than the icon.
QImage readBitmapIcon(QIODevice& device, qint64 fileSize, int iconSize);

}  // namespace tessar
