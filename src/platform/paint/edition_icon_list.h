#pragma once
// The edition icon list: one 16 x 16 icon per edition bitmap, in loading order.

#include <QPixmap>
#include <filesystem>
#include <vector>

#include "core/catalogue/catalogue_loader.h"
#include "core/catalogue/edition_bitmap.h"

namespace tessar {

class EditionIconList : public EditionIcons {
public:
    static constexpr int kIconSize = kEditionIconSize;

    // Throws std::runtime_error when the file is no readable bitmap or is too small; a larger
    // bitmap is scaled down to the icon size.
    int addEditionBitmap(const std::filesystem::path& file) override;
    // Appends a decoded bitmap of the icon size as one icon and returns its index.
    int addEditionPicture(const PixelGrid& picture);

    int count() const { return static_cast<int>(m_icons.size()); }
    // The icon at `index`; a null pixmap for -1 or any index outside the list.
    QPixmap icon(int index) const;

private:
    std::vector<QPixmap> m_icons;
};

}  // namespace tessar
