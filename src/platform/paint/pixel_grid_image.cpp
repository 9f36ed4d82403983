/*
 * Copies pictures pixel by pixel between Qt images and the core's grids, row by row from the top.
 */
#include "platform/paint/pixel_grid_image.h"

namespace tessar {

PixelGrid toPixelGrid(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    PixelGrid grid{rgb.width(), rgb.height(), {}};
    grid.pixels.reserve(static_cast<std::size_t>(rgb.width()) *
                        static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // The mask clears the top byte, which RGB32 keeps at 0xFF, leaving 0xRRGGBB.
        for (int x = 0; x < rgb.width(); ++x) grid.pixels.push_back(line[x] & 0xFFFFFFu);
    }
    return grid;
}

QImage toImage(const PixelGrid& grid) {
    QImage image(grid.width, grid.height,
                 grid.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Without alpha, the top byte is filled in: 0x102030 becomes 0xFF102030. With alpha, the OR
    // with 0 keeps the grid's own value.
    const std::uint32_t opaque = grid.alpha ? 0 : 0xFF000000u;
    for (int y = 0; y < grid.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < grid.width; ++x) line[x] = *grid.colourAt(x, y) | opaque;
    }
    return image;
}

}  // namespace tessar
