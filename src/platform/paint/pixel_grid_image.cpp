#include "platform/paint/pixel_grid_image.h"

namespace tessar {

PixelGrid toPixelGrid(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    PixelGrid grid{rgb.width(), rgb.height(), {}};
    grid.pixels.reserve(static_cast<std::size_t>(rgb.width()) *
                        static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) grid.pixels.push_back(line[x] & 0xFFFFFFu);
    }
    return grid;
}

}  // namespace tessar
