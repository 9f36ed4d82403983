#include "platform/paint/edition_icon_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/paint/bitmap_icon.h"

namespace tessar {

int EditionIconList::addEditionBitmap(const std::filesystem::path& file) {
    // Opened by the file system's own name (bytes, whatever their encoding), then checked as
    // opened, so that a FIFO cannot block.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw std::runtime_error(std::strerror(errno));
    QFile device;
    if (!device.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw std::runtime_error("the file is damaged or is not a bitmap");
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw std::runtime_error("the file is not a regular file");
    const QImage image = readBitmapIcon(device, status.st_size, kIconSize);
    m_icons.push_back(QPixmap::fromImage(image));
    return count() - 1;
}

QPixmap EditionIconList::icon(int index) const {
    if (index < 0 || index >= count()) return {};
    return m_icons[static_cast<std::size_t>(index)];
}

}  // namespace tessar
