/*
 * Writes a MIME package, and for a portable copy also a desktop entry and an icon, into the user's
 * data folder, then asks the desktop's databases whether they took them. registerDeckFileType() is
 * the way in at start-up: it clears out entries of gone programs, decides whether anything is due
 * and hands over to writeDeckFileType(). Files are replaced only when their bytes differ, and a
 * database tool runs after a write or when its database gives no answer. Failures travel as
 * std::runtime_error, and a file in the runtime folder remembers the last one told.
 */
#include "platform/widgets/deck_type_registration.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "core/desktop/desktop_exec.h"
#include "core/desktop/desktop_files.h"
#include "core/version.h"
#include "platform/paint/artwork.h"
#include "platform/text/file_name.h"
#include "platform/text/safe_save.h"

namespace tessar {

namespace {

// These three paths are relative to the data folder that the functions below take as dataHome.
const QString kPackagePath = QStringLiteral("mime/packages/tessar-reader-deck.xml");
const QString kIconPath = QStringLiteral("icons/hicolor/64x64/apps/tessar-reader.png");
const QString kLinkPath = QStringLiteral("tessar-reader/tessar-reader");
// The id the user's entry had before it took an id of its own.
const QString kEarlierEntryName = QStringLiteral("tessar-reader.desktop");
// Remembers the failure told last, so a start that fails the same way stays quiet. It lies
// in the runtime folder (memory, for the session): the data folder may be the full disk.
const QString kFailureName = QStringLiteral("tessar-reader-registration-failure");
// Has to match the 64x64 folder in kIconPath.
constexpr int kIconSize = 64;

QString entryPath(const QString& dataHome, const QString& name) {
    return QDir(dataHome).filePath(QStringLiteral("applications/") + name);
}

// A missing or unreadable file gives an empty text, which callers then treat as one without keys
// or rules.
std::string readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

QByteArray mimePackage() {
    // The glob is the rule that update-mime-database copies into mime/globs2, where deckGlobType()
    // looks for it. As a subclass of text/plain, a deck can still be opened by programs for plain
    // text.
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

// The entry of a portable copy: named apart from the installed program's, and ignored by the
// desktop (TryExec) once its program is gone.
QByteArray desktopEntry(const std::string& execProgram, const std::string& tryExec) {
    // The two program values are escaped differently and cannot be swapped: Exec takes a word
    // already quoted for a command line, TryExec a path escaped as a plain string. The %f stands
    // for the one file being opened.
    return QByteArrayLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Tessar Reader (portable copy)\n"
               "Comment=Browse the card lists of a card game and build decks\n"
               "Keywords=cards;deck;spoiler;collectible;\n"
               "Exec=") +
           QByteArray::fromStdString(execProgram) + QByteArrayLiteral(" %f\nTryExec=") +
           QByteArray::fromStdString(tryExec) + QByteArrayLiteral("\nMimeType=") + kDeckMimeType +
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
    // The size is compared first, which spares reading a file of another length.
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.size() == bytes.size() &&
        current.readAll() == bytes)
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    std::error_code ec;
    // An existing folder is no error here; ec is set only when the folder cannot be made.
    std::filesystem::create_directories(fileSystemPath(folder), ec);
    if (ec)
        throw std::runtime_error(QCoreApplication::translate("tessar::DeckTypeRegistration",
                                                             "Cannot create the folder \"%1\": %2")
                                     .arg(folder, QString::fromStdString(ec.message()))
                                     .toStdString());
    saveFileSafely(fileSystemPath(path), bytes);
    return true;
}

// Points `link` at `target` unless it already does; true when it made the link.
bool linkIfDifferent(const std::filesystem::path& link, const std::filesystem::path& target) {
    std::error_code ec;
    // Where there is no link, read_symlink() gives an empty path, which differs from the target,
    // so a missing link and one that points elsewhere are both made anew.
    if (std::filesystem::read_symlink(link, ec) == target) return false;
    // Made beside it and renamed over it, so a failure leaves the old link.
    std::filesystem::path fresh = link;
    fresh += ".new";
    std::filesystem::create_directories(link.parent_path(), ec);
    // A leftover of an interrupted run would make create_symlink() fail.
    std::filesystem::remove(fresh, ec);
    // Errors so far are dropped: a folder that could not be made or a leftover that stayed shows
    // again as the failure of create_symlink().
    ec.clear();
    std::filesystem::create_symlink(target, fresh, ec);
    if (!ec) std::filesystem::rename(fresh, link, ec);
    if (ec) {
        // A separate code, so that the clean-up does not overwrite the error about to be told.
        std::error_code ignored;
        std::filesystem::remove(fresh, ignored);
        throw std::runtime_error(
            QCoreApplication::translate("tessar::DeckTypeRegistration",
                                        "Cannot make the link \"%1\": %2")
                .arg(qtFileName(link.native()), QString::fromStdString(ec.message()))
                .toStdString());
    }
    return true;
}

// Runs a database tool on a folder; what went wrong, or empty when it ran well.
QString runTool(const QString& tool, const QString& folder) {
    // Problems come back as text instead of being thrown, because callers judge success by what
    // the database answers afterwards and use the text only to explain a failure.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QCoreApplication::translate("tessar::DeckTypeRegistration", "%1 is not installed")
            .arg(tool);
    // waitForFinished() blocks for up to 30 seconds by default, and is false as well when the
    // program could not start. A tool still running then is ended by the destructor of QProcess.
    QProcess process;
    process.start(program, {folder});
    if (!process.waitForFinished())
        return QCoreApplication::translate("tessar::DeckTypeRegistration", "%1 did not finish: %2")
            .arg(tool, process.errorString());
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return {};
    // Only the first line of the tool's error output goes into the message.
    const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return QCoreApplication::translate("tessar::DeckTypeRegistration", "%1 failed: %2")
        .arg(tool, output.section(u'\n', 0, 0));
}

bool mimeDatabaseAnswers(const QString& dataHome) {
    // Asks this one folder and not the system's, so a rule installed elsewhere does not pass for
    // an update of the user's database.
    return deckGlobType({dataHome}) == QLatin1String(kDeckMimeType);
}

bool desktopDatabaseLists(const QString& dataHome) {
    // update-desktop-database writes this cache, in which each MIME type has a list of the entries
    // that open it. Another program's entry under the deck type is not enough; the portable
    // entry's name has to be in the list.
    const std::string cache =
        readText(QDir(dataHome).filePath(QStringLiteral("applications/mimeinfo.cache")));
    const auto entries = keyFileValue(cache, "MIME Cache", kDeckMimeType);
    if (!entries) return false;
    const std::vector<std::string> names = keyFileList(*entries);
    return std::find(names.begin(), names.end(), portableEntryName().toStdString()) != names.end();
}

// The program an entry starts, by its path or its name on the PATH; empty when none.
std::filesystem::path programOfEntry(const std::string& entry, const char* key) {
    const auto value = keyFileValue(entry, "Desktop Entry", key);
    // TryExec holds a path; Exec a command line whose first word is quoted as needed.
    const auto program = !value ? std::nullopt
                         : std::string_view(key) == "TryExec"
                             ? std::optional(unescapedString(*value))
                             : execProgramOf(*value);
    if (!program || program->empty()) return {};
    // An absolute path is returned even if nothing is there, so callers check the file themselves.
    // A bare name is looked up on the PATH, and gives an empty path when it is not found.
    if (program->front() == '/') return *program;
    const QString found = QStandardPaths::findExecutable(qtFileName(*program));
    return found.isEmpty() ? std::filesystem::path() : fileSystemPath(found);
}

// Also serves as the test that an entry exists, since the empty text of a missing file has no
// MimeType key.
bool opensDecks(const std::string& entry) {
    const auto types = keyFileValue(entry, "Desktop Entry", "MimeType");
    if (!types) return false;
    const std::vector<std::string> list = keyFileList(*types);
    return std::find(list.begin(), list.end(), kDeckMimeType) != list.end();
}

}  // namespace

QString installedEntryName() {
    return QString::fromUtf8(kApplicationId.data(), kApplicationId.size()) +
           QStringLiteral(".desktop");
}

QString portableEntryName() {
    return QString::fromUtf8(kApplicationId.data(), kApplicationId.size()) +
           QStringLiteral(".Portable.desktop");
}

DataFolders dataFolders() {
    DataFolders folders;
    folders.user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folders.system = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // Qt lists the user's folder among the standard locations too; taking it out lets callers put
    // it in front without searching it twice.
    folders.system.removeAll(folders.user);
    return folders;
}

QString deckGlobType(const QStringList& folders) {
    // The texts keep the order of the folders, which decides the precedence. A folder without a
    // globs2 adds an empty text, which holds no rule.
    std::vector<std::string> files;
    for (const QString& folder : folders)
        files.push_back(readText(QDir(folder).filePath(QStringLiteral("mime/globs2"))));
    const auto type = globType(files, "*.tsd");
    return type ? QString::fromStdString(*type) : QString();
}

bool installedEntryStarts(const std::filesystem::path& program, const QStringList& folders) {
    for (const QString& folder : folders) {
        const std::string entry = readText(entryPath(folder, installedEntryName()));
        // An entry that is missing or does not claim decks does not end the search; the next
        // folder may hold one that does.
        if (!opensDecks(entry)) continue;
        const std::filesystem::path started = programOfEntry(entry, "Exec");
        // equivalent() compares the files and not the spelling of their paths, so an Exec that
        // names a symbolic link to the program counts. A path that cannot be examined sets ec and
        // is passed over.
        std::error_code ec;
        if (!started.empty() && std::filesystem::equivalent(started, program, ec)) return true;
    }
    return false;
}

bool removeEntriesOfGonePrograms(const QString& dataHome) {
    bool removed = false;
    for (const QString& name : {portableEntryName(), kEarlierEntryName}) {
        const QString path = entryPath(dataHome, name);
        const std::string entry = readText(path);
        // An entry that no longer claims the deck type is left where it is, whatever its program.
        if (!opensDecks(entry)) continue;
        // TryExec is asked first, as it names the program alone; an entry without a usable one is
        // judged by its Exec.
        const std::filesystem::path tryExec = programOfEntry(entry, "TryExec");
        const std::filesystem::path program =
            tryExec.empty() ? programOfEntry(entry, "Exec") : tryExec;
        // isExecutable() follows symbolic links, so an entry that goes through the link counts as
        // gone once the link's target is. An entry whose program cannot be found at all has an
        // empty path here and is removed too.
        if (!program.empty() && QFileInfo(qtFileName(program.native())).isExecutable()) continue;
        // The removal stands left of the ||, so it is carried out for the second name even when
        // the first was removed.
        removed = QFile::remove(path) || removed;
    }
    if (removed) {
        // The link only served the entries; a portable copy that starts makes it again.
        QFile::remove(QDir(dataHome).filePath(kLinkPath));
        // The outcome is not looked at: the entries are already deleted, and the result speaks of
        // them alone.
        runTool(QStringLiteral("update-desktop-database"),
                QDir(dataHome).filePath(QStringLiteral("applications")));
    }
    return removed;
}

bool writeDeckFileType(const std::filesystem::path& program, const QString& dataHome,
                       bool withEntry) {
    const QDir home(dataHome);
    bool wrote = false;
    if (withEntry) {
        // No value means that an Exec key cannot carry this path; the entry then starts the
        // program through the link in dataHome. Should the link's own path not fit either, the
        // throw comes before anything has been written.
        std::optional<std::string> exec = desktopExecProgram(program.native());
        std::filesystem::path started = program;
        if (!exec) {
            started = fileSystemPath(home.filePath(kLinkPath));
            exec = desktopExecProgram(started.native());
            if (!exec)
                throw std::runtime_error(
                    QCoreApplication::translate(
                        "tessar::DeckTypeRegistration",
                        "The path \"%1\" cannot be written into a desktop entry")
                        .arg(qtFileName(started.native()))
                        .toStdString());
            wrote = linkIfDifferent(started, program);
        }
        // In this and the next steps the write comes before the ||, so an earlier write does not
        // skip a later one.
        wrote = writeIfDifferent(home.filePath(kIconPath), iconPng()) || wrote;
        // TryExec gets the same path that Exec starts, the link's when there is one, so the
        // desktop stops showing the entry once the program behind it is gone.
        wrote = writeIfDifferent(entryPath(dataHome, portableEntryName()),
                                 desktopEntry(*exec, desktopStringValue(started.native()))) ||
                wrote;
    }
    // The package goes last: it is what claims the file type.
    wrote = writeIfDifferent(home.filePath(kPackagePath), mimePackage()) || wrote;

    // Done only when the databases answer; otherwise their tools run (again).
    QStringList failures;
    const QString mime = home.filePath(QStringLiteral("mime"));
    // After a write the tool runs even if the database answers, since that answer may come from
    // the files as they were before.
    if (wrote || !mimeDatabaseAnswers(dataHome)) {
        // The second question decides, not the tool's exit code: a tool that complains while decks
        // resolve is no failure, and one that ends well without that effect is.
        const QString problem = runTool(QStringLiteral("update-mime-database"), mime);
        if (!mimeDatabaseAnswers(dataHome))
            failures << QCoreApplication::translate(
                            "tessar::DeckTypeRegistration",
                            "The MIME database in \"%1\" does not know deck files (*.tsd)%2")
                            .arg(mime,
                                 problem.isEmpty() ? QString() : QStringLiteral(": ") + problem);
    }
    const QString applications = home.filePath(QStringLiteral("applications"));
    // An installed copy has written no entry here, so the desktop database is neither updated nor
    // asked.
    if (withEntry && (wrote || !desktopDatabaseLists(dataHome))) {
        const QString problem = runTool(QStringLiteral("update-desktop-database"), applications);
        if (!desktopDatabaseLists(dataHome))
            failures << QCoreApplication::translate(
                            "tessar::DeckTypeRegistration",
                            "The desktop database in \"%1\" does not list %2%3")
                            .arg(applications, portableEntryName(),
                                 problem.isEmpty() ? QString() : QStringLiteral(": ") + problem);
    }
    // Both databases have had their turn, so one error can name both. The files stay written; at
    // the next start they compare equal, and only a tool whose database still gives no answer runs
    // again.
    if (!failures.isEmpty())
        throw std::runtime_error(
            (failures.join(u'\n') +
             QCoreApplication::translate(
                 "tessar::DeckTypeRegistration",
                 "\nDeck files may not open with Tessar Reader from the desktop; the next start "
                 "tries again."))
                .toStdString());
    return wrote;
}

bool registerDeckFileType(const std::filesystem::path& program) {
    const DataFolders folders = dataFolders();
    if (folders.user.isEmpty())
        throw std::runtime_error(
            QCoreApplication::translate("tessar::DeckTypeRegistration",
                                        "There is no folder for the user's data")
                .toStdString());
    // Comes before the writing, because it may delete the link that writeDeckFileType() then makes
    // for this copy.
    removeEntriesOfGonePrograms(folders.user);
    // The user's folder goes first so that its rules win over the system's.
    const QStringList all = QStringList{folders.user} + folders.system;
    const bool installed = installedEntryStarts(program, all);
    const QString type = deckGlobType(all);
    // Both conditions are needed. A portable copy goes on although the type resolves, so that its
    // entry and icon are checked; an installed copy whose type does not resolve goes on to write
    // the package alone.
    if (type == QLatin1String(kDeckMimeType) && installed) return false;
    // Another program's type is left alone, unless our own package is there to be kept whole.
    if (!type.isEmpty() && type != QLatin1String(kDeckMimeType) &&
        !QFileInfo::exists(QDir(folders.user).filePath(kPackagePath)))
        return false;

    const QString failurePath =
        QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
            .filePath(kFailureName);
    try {
        const bool wrote = writeDeckFileType(program, folders.user, !installed);
        // A success forgets the last failure, so the same one is told again if it comes back
        // later.
        QFile::remove(failurePath);
        return wrote;
    } catch (const std::runtime_error& e) {
        const QByteArray failure(e.what());
        // The whole message is compared, so a failure with another cause or another path is told
        // and takes the old one's place. A repeated one returns false, the same as a start that
        // wrote nothing.
        if (readText(failurePath) == failure.toStdString()) return false;
        QFile remembered(failurePath);
        // If the failure cannot be remembered, it is still thrown, and the next start tells it
        // again.
        if (remembered.open(QIODevice::WriteOnly)) remembered.write(failure);
        throw;
    }
}

}  // namespace tessar
