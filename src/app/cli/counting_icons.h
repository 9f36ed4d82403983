#pragma once
// The command-line tool's edition icon list: it decodes each bitmap as the reader does, so a
// damaged one stops the load with its name, and counts the icons without keeping them.

#include <filesystem>

#include "core/catalogue/catalogue_loader.h"

namespace tessar {

class CountingIcons : public EditionIcons {
public:
    // Index = number of bitmaps accepted before this one.
    int addEditionBitmap(const std::filesystem::path& file) override;

private:
    int m_count = 0;
};

}  // namespace tessar
