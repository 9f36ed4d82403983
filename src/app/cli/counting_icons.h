#pragma once
// The command-line tool's edition icon list: it cannot decode bitmaps (it links the core
// only), so it checks that each bitmap can be opened and counts it.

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
