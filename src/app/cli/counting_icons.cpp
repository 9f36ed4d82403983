#include "app/cli/counting_icons.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace tessar {

int CountingIcons::addEditionBitmap(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(std::strerror(errno));
    return m_count++;
}

}  // namespace tessar
