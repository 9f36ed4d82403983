#pragma once
// Reads a Windows bitmap straight into a small square edition icon, one row at a time, so that
// a bitmap of any size costs no more memory than one of its rows; each icon pixel is the mean
// of the bitmap pixels it covers. Uncompressed and run-length encoded bitmaps of every depth.

#include <cstdint>
#include <filesystem>

#include "core/pixels/pixel_grid.h"

namespace tessar {

// An edition icon is this many pixels wide and high.
inline constexpr int kEditionIconSize = 16;

// A bitmap with more pixels is refused, which bounds the work: a run-length file of a few bytes
// can declare a billion pixels. An edition icon is 16 x 16; a scan of 2048 x 2048 still fits.
inline constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 22;

// The icon of `iconSize` x `iconSize` pixels, with alpha where the bitmap has it. Throws
// UserError saying why when the file cannot be opened or is no regular file, is no
// bitmap, holds less pixel data than its header promises ("damaged"), is smaller than the
// icon, or has more than kMaxBitmapPixels pixels.
PixelGrid readEditionBitmap(const std::filesystem::path& file, int iconSize = kEditionIconSize);

}  // namespace tessar
