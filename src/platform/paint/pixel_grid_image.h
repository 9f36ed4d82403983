#pragma once
// Pictures handed to the core's pixel rules.

#include <QImage>

#include "core/pixels/pixel_grid.h"

namespace tessar {

// The picture's colours as 0xRRGGBB, its alpha dropped.
PixelGrid toPixelGrid(const QImage& image);

}  // namespace tessar
