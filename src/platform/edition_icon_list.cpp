/*
 * Decodes edition bitmaps, brings them to the icon size and keeps them as pixmaps; the index
 * returned on adding is the one icon() takes. A file that fails a check throws before the list
 * changes.
 */
#include "platform/edition_icon_list.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <stdexcept>

namespace tessar {

int EditionIconList::addEditionBitmap(const std::filesystem::path& file) {
    QFile device(file);
    QImageReader reader(&device, "bmp");
    // Only Windows bitmaps count, whatever else the file might decode as.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) throw std::runtime_error("the file is damaged or is not a bitmap");
    if (image.width() < kIconSize || image.height() < kIconSize)
        throw std::runtime_error("the bitmap is smaller than 16 x 16 pixels");
    // Both sides are at least kIconSize here, so this only shrinks; a bitmap that is not square is
    // squeezed.
    if (image.size() != QSize(kIconSize, kIconSize))
        image = image.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_icons.push_back(QPixmap::fromImage(image));
    return count() - 1;
}

QPixmap EditionIconList::icon(int index) const {
    if (index < 0 || index >= count()) return {};
    return m_icons[static_cast<std::size_t>(index)];
}

}  // namespace tessar
