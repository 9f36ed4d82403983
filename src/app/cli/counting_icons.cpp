/*
 * Numbers edition bitmaps from 0, decoding each first so a failed one takes no number.
 */
#include "app/cli/counting_icons.h"

#include "core/catalogue/edition_bitmap.h"

namespace tessar {

int CountingIcons::addEditionBitmap(const std::filesystem::path& file) {
    readEditionBitmap(file);
    return m_count++;
}

}  // namespace tessar
