/*
 * Makes the desktop open *.tsd files with the program by writing an icon, a desktop entry and a
 * MIME package below a data folder. registerDeckFileType stops when the MIME database already
 * matches the extension; otherwise it finds the user's data folder and calls writeDeckFileType,
 * which stops when the package file exists. The MIME type ties the entry to the package, and the
 * icon name ties both to the picture. A failed write travels up as std::runtime_error, while the
 * outcome of the database tools is ignored.
 */
#include "platform/deck_type_registration.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

#include "platform/artwork.h"

namespace tessar {

namespace {

const QString kPackagePath = QStringLiteral("mime/packages/tessar-reader-deck.xml");
const QString kEntryPath = QStringLiteral("applications/tessar-reader.desktop");
const QString kIconPath = QStringLiteral("icons/hicolor/64x64/apps/tessar-reader.png");
// Must agree with the 64x64 folder in kIconPath, since icon themes look pictures up by that
// folder's size.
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
               "    <icon name=\"tessar-reader\"/>\n"
               "    <glob pattern=\"*.tsd\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n");
}

// `exec` goes in as it is, so it must already have passed through desktopExecQuote; the %f after
// it is where the desktop puts the opened file's path.
QByteArray desktopEntry(const QString& exec) {
    return QByteArrayLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Tessar Reader\n"
               "Exec=") +
           exec.toUtf8() + QByteArrayLiteral(" %f\nMimeType=") + kDeckMimeType +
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

void writeFile(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot create the folder " + folder.toStdString());
    // QSaveFile puts the bytes in a temporary file and moves it into place on commit, so a failed
    // write leaves no half-written package that would pass for a finished registration.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("Cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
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

// For example, /opt/50%/$x comes out as "/opt/50%%/\\$x", quotes included: the doubled percent
// sign keeps it from being read as a field code like %f.
QString desktopExecQuote(const QString& path) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw std::runtime_error("The program's path \"" + path.toStdString() +
                                     "\" holds a control character, which a desktop entry "
                                     "cannot carry");
        // Escapes inside the quotes, then the string escape that doubles every backslash.
        if (c == u'"' || c == u'`' || c == u'$')
            quoted += QStringLiteral("\\\\") + c;
        else if (c == u'\\')
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == u'%')
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    return quoted + u'"';
}

bool deckExtensionClaimed() {
    // Matching by extension looks at the name alone, so x.tsd need not exist; the default type
    // means that no pattern matched.
    return !QMimeDatabase()
                .mimeTypeForFile(QStringLiteral("x.tsd"), QMimeDatabase::MatchExtension)
                .isDefault();
}

bool writeDeckFileType(const QString& executablePath, const QString& dataHome) {
    const QDir home(dataHome);
    if (QFileInfo::exists(home.filePath(kPackagePath))) return false;
    // Quoting comes before the first write, so a path it rejects leaves no files behind.
    const QString exec = desktopExecQuote(executablePath);
    writeFile(home.filePath(kIconPath), iconPng());
    writeFile(home.filePath(kEntryPath), desktopEntry(exec));
    // The package goes last: it marks the registration as done.
    writeFile(home.filePath(kPackagePath), mimePackage());
    runIfInstalled(QStringLiteral("update-mime-database"), home.filePath(QStringLiteral("mime")));
    runIfInstalled(QStringLiteral("update-desktop-database"),
                   home.filePath(QStringLiteral("applications")));
    return true;
}

bool registerDeckFileType(const QString& executablePath) {
    if (deckExtensionClaimed()) return false;
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty()) throw std::runtime_error("There is no folder for the user's data");
    return writeDeckFileType(executablePath, dataHome);
}

}  // namespace tessar
