#pragma once
// Pictures and places between the core and Qt: pictures handed to the core's pixel rules, the
// core's pictures shown, and its points and rectangles as Qt's.

#include <QImage>
#include <QPoint>
#include <QRect>

#include "core/pixels/geometry.h"
#include "core/pixels/pixel_grid.h"

namespace tessar {

// The picture's colours as 0xRRGGBB, its alpha dropped.
PixelGrid toPixelGrid(const QImage& image);

// The grid as an image, with alpha when the grid has it.
QImage toImage(const PixelGrid& grid);

inline QPoint toQPoint(const Point& point) {
    return {point.x, point.y};
}

inline QRect toQRect(const Rect& place) {
    return {place.x, place.y, place.width, place.height};
}

}  // namespace tessar
