#pragma once
// Pictures handed to the core's pixel rules, and the core's pictures shown.

#include <QImage>

#include "core/pixels/pixel_grid.h"

namespace tessar {

// The picture's colours as 0xRRGGBB, its alpha dropped.
PixelGrid toPixelGrid(const QImage& image);

// The grid as an image, with alpha when the grid has it.
QImage toImage(const PixelGrid& grid);

}  // namespace tessar
