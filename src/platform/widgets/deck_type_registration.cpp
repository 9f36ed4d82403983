#include "platform/widgets/deck_type_registration.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>
#include <system_error>

#include "core/desktop/desktop_exec.h"
#include "platform/paint/artwork.h"
#include "platform/text/file_name.h"
#include "platform/text/safe_save.h"

namespace tessar {

namespace {

const QString kPackagePath = QStringLiteral("mime/packages/tessar-reader-deck.xml");
const QString kEntryPath = QStringLiteral("applications/tessar-reader.desktop");
const QString kIconPath = QStringLiteral("icons/hicolor/64x64/apps/tessar-reader.png");
const QString kLinkPath = QStringLiteral("tessar-reader/tessar-reader");
constexpr int kIconSize = 64;

QByteArray mimePackage() {
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           kDeckMimeType +
           QByteArrayLiteral(
               "\">\n"
               "    <comment>Tessar Reader's decks</comment>\n"
               "    <sub-class-of type=\"text/plain\"/>\n"
               "    <icon name=\"tessar-reader\"/>\n"
               "    <glob pattern=\"*.tsd\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n");
}

QByteArray desktopEntry(const std::string& execProgram) {
    return QByteArrayLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Tessar Reader\n"
               "Comment=Browse the card lists of a card game and build decks\n"
               "Keywords=cards;deck;spoiler;collectible;\n"
               "Exec=") +
           QByteArray::fromStdString(execProgram) + QByteArrayLiteral(" %f\nMimeType=") +
           kDeckMimeType +
           QByteArrayLiteral(
               ";\n"
               "Icon=tessar-reader\n"
               "Terminal=false\n"
               "Categories=Game;CardGame;\n");
}

QByteArray iconPng() {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    programIconImage(kIconSize).save(&buffer, "PNG");
    return png;
}

// Writes the file unless it already holds exactly these bytes; true when it wrote.
bool writeIfDifferent(const QString& path, const QByteArray& bytes) {
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.size() == bytes.size() &&
        current.readAll() == bytes)
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    std::error_code ec;
    std::filesystem::create_directories(fileSystemPath(folder), ec);
    if (ec)
        throw std::runtime_error(QStringLiteral("Cannot create the folder \"%1\": %2")
                                     .arg(folder, QString::fromStdString(ec.message()))
                                     .toStdString());
    saveFileSafely(fileSystemPath(path), bytes);
    return true;
}

// Points `link` at `target` unless it already does; true when it made the link.
bool linkIfDifferent(const std::filesystem::path& link, const std::filesystem::path& target) {
    std::error_code ec;
    if (std::filesystem::read_symlink(link, ec) == target) return false;
    // Made beside it and renamed over it, so a failure leaves the old link.
    std::filesystem::path fresh = link;
    fresh += ".new";
    std::filesystem::create_directories(link.parent_path(), ec);
    std::filesystem::remove(fresh, ec);
    ec.clear();
    std::filesystem::create_symlink(target, fresh, ec);
    if (!ec) std::filesystem::rename(fresh, link, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(fresh, ignored);
        throw std::runtime_error(
            QStringLiteral("Cannot make the link \"%1\": %2")
                .arg(qtFileName(link.native()), QString::fromStdString(ec.message()))
                .toStdString());
    }
    return true;
}

// Runs a database tool on a folder when the tool is installed; its failure leaves the files in
// place for the desktop to pick up later.
void runIfInstalled(const QString& tool, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return;
    QProcess process;
    process.start(program, {folder});
    process.waitForFinished();
}

}  // namespace

bool deckExtensionClaimed() {
    return !QMimeDatabase()
                .mimeTypeForFile(QStringLiteral("x.tsd"), QMimeDatabase::MatchExtension)
                .isDefault();
}

bool writeDeckFileType(const std::filesystem::path& program, const QString& dataHome) {
    const QDir home(dataHome);
    std::optional<std::string> exec = desktopExecProgram(program.native());
    bool wrote = false;
    if (!exec) {
        const std::filesystem::path link = fileSystemPath(home.filePath(kLinkPath));
        exec = desktopExecProgram(link.native());
        if (!exec)
            throw std::runtime_error(
                QStringLiteral("The path \"%1\" cannot be written into a desktop entry")
                    .arg(qtFileName(link.native()))
                    .toStdString());
        wrote = linkIfDifferent(link, program);
    }
    wrote = writeIfDifferent(home.filePath(kIconPath), iconPng()) || wrote;
    wrote = writeIfDifferent(home.filePath(kEntryPath), desktopEntry(*exec)) || wrote;
    // The package goes last: it is what claims the file type.
    wrote = writeIfDifferent(home.filePath(kPackagePath), mimePackage()) || wrote;
    if (wrote) {
        runIfInstalled(QStringLiteral("update-mime-database"),
                       home.filePath(QStringLiteral("mime")));
        runIfInstalled(QStringLiteral("update-desktop-database"),
                       home.filePath(QStringLiteral("applications")));
    }
    return wrote;
}

bool registerDeckFileType(const std::filesystem::path& program) {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty()) throw std::runtime_error("There is no folder for the user's data");
    // Our own package, whatever it holds, means the registration is ours to keep whole.
    if (!QFileInfo::exists(QDir(dataHome).filePath(kPackagePath)) && deckExtensionClaimed())
        return false;
    return writeDeckFileType(program, dataHome);
}

}  // namespace tessar
