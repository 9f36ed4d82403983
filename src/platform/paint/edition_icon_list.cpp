/*
 * Keeps edition icons as pixmaps in the order they were added. A file is decoded first and then
 * joins the path of a ready picture, so a failed read adds nothing.
 */
#include "platform/paint/edition_icon_list.h"

#include "core/catalogue/edition_bitmap.h"
#include "platform/paint/pixel_grid_image.h"

namespace tessar {

int EditionIconList::addEditionBitmap(const std::filesystem::path& file) {
    return addEditionPicture(readEditionBitmap(file, kIconSize));
}

int EditionIconList::addEditionPicture(const PixelGrid& picture) {
    m_icons.push_back(QPixmap::fromImage(toImage(picture)));
    return count() - 1;
}

QPixmap EditionIconList::icon(int index) const {
    if (index < 0 || index >= count()) return {};
    return m_icons[static_cast<std::size_t>(index)];
}

}  // namespace tessar
