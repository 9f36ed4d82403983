// The per-user desktop registration of deck files: the Exec key, the files written, the link
// for a path an Exec key cannot carry, and a registration that mends itself after a failure.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/desktop/desktop_exec.h"
#include "platform/text/file_name.h"
#include "platform/widgets/deck_type_registration.h"
#include "write_failure.h"

namespace tessar {
namespace {

using test::FailingFolder;
using test::readAll;
using test::WriteFailure;

// Runs the registration of deck files against real folders and the real desktop tools. The fixture
// gives a test a temporary home and points the environment there; the test then calls
// writeDeckFileType with a folder, or registerDeckFileType, which finds the folder itself as a
// start of the program does. What was written is read back from disk and compared with the
// packaged files, and the type of *.tsd is asked of the databases. Tests that need a desktop tool
// skip themselves where it is not installed. The environment belongs to the whole process, so what
// a test changes has to be put back.
void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// TESSAR_TEST_DATA is a string literal joined to "/../.." at compile time, so paths are taken from
// two levels above the test data folder.
QString sourceFile(const char* path) {
    return QDir(QStringLiteral(TESSAR_TEST_DATA "/../..")).filePath(QString::fromUtf8(path));
}

// Points the user's home and data folder at a fresh folder for the test's length.
class DeckTypeRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
        m_tryExec = m_home.filePath(QStringLiteral(R"(Card Games/"fun"/tessar-reader)"));
        writeProgram(m_tryExec, "");
        m_program = fileSystemPath(m_tryExec);
        // The expected Exec text is spelled out by hand instead of being computed by the code
        // under test. A quote inside a quoted argument needs a backslash, and the backslash is
        // itself escaped in a desktop entry's string, so "fun" with its quotes becomes \\"fun\\".
        // The home path goes in as it is and must need no escaping.
        m_exec =
            QChar(u'"') + m_home.path() + QStringLiteral(R"(/Card Games/\\"fun\\"/tessar-reader")");
    }

    // An executable shell script.
    static void writeProgram(const QString& path, const QByteArray& script) {
        writeAll(path, "#!/bin/sh\n" + script);
        // A newly created file has no execute permission, and without it the script could not be
        // started as a program.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Also runs after a test body that ended in GTEST_SKIP, so skipped tests leave the environment
    // as they found it.
    void TearDown() override {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    }

    // Must stay the folder that SetUp puts in XDG_DATA_HOME, since tests pass it to one function
    // and let another find it from the environment.
    QString dataHome() const { return m_home.filePath(QStringLiteral(".local/share")); }
    QString dataFile(const char* path) const {
        return QDir(dataHome()).filePath(QString::fromUtf8(path));
    }
    QString entryPath() const {
        return QDir(dataHome()).filePath(QStringLiteral("applications/") + portableEntryName());
    }
    QString packagePath() const { return dataFile("mime/packages/tessar-reader-deck.xml"); }

    // The ^ anchor keeps "TryExec=" lines out, which also contain "Exec=". All matching lines are
    // returned, so a comparison with a one-element list also shows that there is no second one.
    QStringList execLines() const {
        return QString::fromUtf8(readAll(entryPath()))
            .split(u'\n')
            .filter(QRegularExpression(QStringLiteral("^Exec=")));
    }

    // The packaged entry with the name, Exec and TryExec of a portable copy.
    QByteArray expectedEntry(const QString& exec, const QString& tryExec) const {
        // A replace that finds nothing changes nothing, so the packaged entry has to hold both
        // lines in exactly this form. Exec takes the quoted command with %f for the deck, while
        // TryExec takes the bare path, as it is a file name and not a command line.
        return readAll(sourceFile("packaging/io.github.tessar_reader.TessarReader.desktop"))
            .replace("Name=Tessar Reader\n", "Name=Tessar Reader (portable copy)\n")
            .replace("Exec=tessar-reader %f",
                     (QStringLiteral("Exec=") + exec + QStringLiteral(" %f\nTryExec=") + tryExec)
                         .toUtf8());
    }

    // A program that is there, in a folder whose name needs quoting in an Exec key.
    std::filesystem::path m_program;
    // The path of m_program as the Exec key spells it, quoted and escaped, without the %f.
    QString m_exec;
    // The same path unquoted, as the TryExec key gives it.
    QString m_tryExec;
    // Removed with all its contents when the fixture is destroyed, which happens after TearDown.
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldDataHome;
};

TEST_F(DeckTypeRegistrationTest, WritesThePackageTheEntryAndTheIconIntoTheUsersDataFolder) {
    // Confirms that the changed XDG_DATA_HOME reaches Qt; otherwise its generic data location
    // would be the real user's folder.
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), dataHome());
    ASSERT_TRUE(writeDeckFileType(m_program, dataHome()));

    const QByteArray package = readAll(packagePath());
    EXPECT_TRUE(package.contains(R"(<mime-type type="application/x-tessar-reader-deck">)"));
    EXPECT_TRUE(package.contains(R"(<glob pattern="*.tsd"/>)"));
    EXPECT_TRUE(package.contains(R"(<sub-class-of type="text/plain"/>)"));
    // The comparison alone would accept a mistake made in the packaged file itself, which is why
    // the type, the pattern and the parent type are also checked by their text above.
    EXPECT_EQ(package, readAll(sourceFile("packaging/tessar-reader-deck.xml")));

    // The packaged entry differs in its name and in its Exec, which finds the program on the
    // PATH; the portable copy's entry names it apart and starts this copy.
    const QByteArray entry = readAll(entryPath());
    EXPECT_EQ(entry, expectedEntry(m_exec, m_tryExec));
    // The newline in front ties each key to the start of a line, so a longer key with the same
    // ending does not count.
    for (const char* key : {"\nComment=", "\nKeywords=", "\nCategories=Game;CardGame;\n",
                            "\nMimeType=application/x-tessar-reader-deck;\n"})
        EXPECT_TRUE(entry.contains(key)) << key;

    // An image that cannot be read has the size 0 x 0, so the size check also proves that the icon
    // decodes. The size has to match the 64x64 folder it lies in.
    const QImage icon(dataFile("icons/hicolor/64x64/apps/tessar-reader.png"));
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(QImage(sourceFile("resources/tessar-reader.png")).size(), QSize(64, 64));
}

TEST_F(DeckTypeRegistrationTest, WrittenEntryPassesTheValidator) {
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    ASSERT_TRUE(writeDeckFileType(m_program, dataHome()));
    // The packaged entry is checked along with the written one, since the written one is made from
    // the same text.
    for (const QString& entry :
         {entryPath(), sourceFile("packaging/io.github.tessar_reader.TessarReader.desktop")}) {
        QProcess process;
        process.start(validator, {entry});
        // waitForFinished is also false when the validator could not be started, and then the exit
        // code below would mean nothing.
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    }
}

TEST_F(DeckTypeRegistrationTest, DesktopDatabasesAreUpdatedWhereTheToolsAreInstalled) {
    ASSERT_TRUE(writeDeckFileType(m_program, dataHome()));
    // The tools are optional: the registration has to succeed without them, and each database is
    // checked only where its own tool exists.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
        // A line of globs2 starts with a weight, as in "50:type:pattern". The search text begins
        // at the type, so the weight does not matter.
        EXPECT_TRUE(
            readAll(dataFile("mime/globs2")).contains("application/x-tessar-reader-deck:*.tsd"));
        EXPECT_TRUE(readAll(dataFile("mime/subclasses"))
                        .contains("application/x-tessar-reader-deck text/plain"));
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty()) {
        // The cache lists the entries of a type with a semicolon after each one, so the search
        // text pins the complete entry name.
        EXPECT_TRUE(readAll(dataFile("applications/mimeinfo.cache"))
                        .contains("application/x-tessar-reader-deck=" +
                                  portableEntryName().toUtf8() + ";"));
    }
}

TEST_F(DeckTypeRegistrationTest, WholeRegistrationIsLeftAsItIs) {
    ASSERT_TRUE(writeDeckFileType(m_program, dataHome()));
    const QDateTime written = QFileInfo(entryPath()).lastModified();
    // The result tells whether anything was written. The file time, read before and after, checks
    // this independently of the returned value.
    EXPECT_FALSE(registerDeckFileType(m_program));
    EXPECT_EQ(QFileInfo(entryPath()).lastModified(), written);
}

TEST_F(DeckTypeRegistrationTest, FileThatDoesNotHoldWhatWouldBeWrittenIsWrittenAgain) {
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty package, as a full disk left it", "mime/packages/tessar-reader-deck.xml", ""},
        {"empty entry", "applications/io.github.tessar_reader.TessarReader.Portable.desktop", ""},
        {"entry of a program since moved",
         "applications/io.github.tessar_reader.TessarReader.Portable.desktop",
         "[Desktop Entry]\nExec=/elsewhere/tessar-reader %f\n"},
        {"empty icon", "icons/hicolor/64x64/apps/tessar-reader.png", ""},
    };
    ASSERT_TRUE(writeDeckFileType(m_program, dataHome()));
    // The contents of the first, whole registration are the reference for the rounds below.
    const QByteArray package = readAll(packagePath());
    const QByteArray entry = readAll(entryPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One file is spoiled per round and all three are checked afterwards, so each round starts
        // from the whole registration that the round before restored.
        writeAll(dataFile(c.file), c.bytes);
        // Through the start-up step, which finds the folder from $XDG_DATA_HOME.
        EXPECT_TRUE(registerDeckFileType(m_program));
        EXPECT_EQ(readAll(packagePath()), package);
        EXPECT_EQ(readAll(entryPath()), entry);
        EXPECT_EQ(QImage(dataFile("icons/hicolor/64x64/apps/tessar-reader.png")).size(),
                  QSize(64, 64));
    }
}

TEST_F(DeckTypeRegistrationTest, TypeThatAnotherProgramRegisteredIsLeftAlone) {
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    // A foreign package that claims the same *.tsd pattern for a type of its own.
    writeAll(dataFile("mime/packages/other.xml"),
             "<?xml version=\"1.0\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"application/x-other-deck\"><glob pattern=\"*.tsd\"/>"
             "</mime-type>\n</mime-info>\n");
    // The type of a pattern is answered from the compiled database, so the package has no effect
    // until the tool has run.
    QProcess::execute(QStringLiteral("update-mime-database"), {dataFile("mime")});
    EXPECT_EQ(deckGlobType({dataHome()}), QStringLiteral("application/x-other-deck"));
    // Neither the package nor the entry may appear, so *.tsd stays with the program that had it
    // first.
    EXPECT_FALSE(registerDeckFileType(m_program));
    EXPECT_FALSE(QFile::exists(packagePath()));
    EXPECT_FALSE(QFile::exists(entryPath()));
}

TEST_F(DeckTypeRegistrationTest, PathNoExecKeyCarriesIsReachedThroughALink) {
    // A percent sign starts a field code such as %f in an Exec key. The byte E9 on its own is not
    // valid UTF-8, the encoding of desktop entries, so that path cannot be written as text at all.
    for (const std::string& program :
         {std::string("/opt/100% sure/tessar-reader"), std::string("/opt/caf\xe9/tessar-reader")}) {
        SCOPED_TRACE(program);
        // Both programs use the same link path, so the second round also shows that an existing
        // link is replaced by one to the new program.
        writeDeckFileType(program, dataHome());
        const QString link = dataFile("tessar-reader/tessar-reader");
        // read_symlink returns the stored target without following it, so the program need not
        // exist. Comparing it as a path keeps the byte E9 intact, where a QString could lose it.
        EXPECT_EQ(std::filesystem::read_symlink(fileSystemPath(link)), program);
        // The entry must name the link and not the program. Dereferencing the result is valid only
        // for a path that an Exec key can carry, which the link's path in the data folder has to
        // be.
        EXPECT_EQ(
            execLines(),
            QStringList{QStringLiteral("Exec=") +
                        QString::fromStdString(*desktopExecProgram(fileSystemPath(link).native())) +
                        QStringLiteral(" %f")});
    }
}

// The desktop's own launcher starts the program through the entry, with the deck's path.
TEST_F(DeckTypeRegistrationTest, GioOpenStartsTheProgramWithTheDeck) {
    for (const char* tool : {"gio", "update-mime-database", "update-desktop-database"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is missing";
    // The first two folders can stand in an Exec key, with quotes for the blank. The last two need
    // the link, once with a slash after the percent sign and once with a blank.
    for (const char* folder : {"plain", "with blank", "100%", "100% sure"}) {
        SCOPED_TRACE(folder);
        const QString dir = m_home.filePath(QStringLiteral("opt/") + QLatin1String(folder));
        const QString program = dir + QStringLiteral("/tessar-reader");
        const QString ran = m_home.filePath(QStringLiteral("ran"));
        // The output of the round before must go, or the wait below would end at once with the old
        // text.
        QFile::remove(ran);
        // The script records its first argument. The double quotes around $1 keep a path with
        // blanks together, and the single quotes do the same for the output file.
        writeProgram(program, "echo \"$1\" > '" + ran.toUtf8() + "'\n");
        writeDeckFileType(fileSystemPath(program), dataHome());
        // The blank in the deck's name shows whether the path arrives as one argument; split
        // there, the script would record only the part up to "my".
        const QString deck = m_home.filePath(QStringLiteral("my deck.tsd"));
        writeAll(deck, "Ember Fox\r\n");

        QProcess gio;
        gio.start(QStringLiteral("gio"), {QStringLiteral("open"), deck});
        ASSERT_TRUE(gio.waitForFinished());
        // This exit code speaks for the launcher alone. Whether the program ran is seen only from
        // the file it writes.
        EXPECT_EQ(gio.exitCode(), 0) << gio.readAllStandardError().toStdString();
        // The launcher does not wait for the program it starts.
        for (int i = 0; i < 500 && readAll(ran).isEmpty(); ++i) usleep(20'000);
        // The wait gives the program up to 500 times 20 ms, about 10 seconds; after that an empty
        // file fails here. The newline is the one echo adds.
        EXPECT_EQ(readAll(ran), deck.toUtf8() + "\n");
    }
}

// An installed copy: a system data folder with the packaged entry, as `cmake --install` leaves
// it, with or without the databases updated.
TEST_F(DeckTypeRegistrationTest, InstalledEntryIsUsedWhenTheDatabaseAnswersForIt) {
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    struct Case {
        const char* name;
        // Whether the Exec key of the installed entry names m_program or another copy.
        bool startsThisProgram;
        // Whether update-mime-database is run on the folder after the installed files are put
        // there.
        bool databaseUpdated;
        // Installed into the user's own folder, as `cmake --install --prefix ~/.local` does.
        bool usersPrefix;
        // What the start writes into the user's folder.
        bool wrote;
        // Whether the user's folder holds a portable entry afterwards.
        bool userEntry;
    };
    // The last two columns differ only in the second case: the installed entry already starts this
    // program, so no entry of the user's is needed, but the type is unknown to the database and
    // has to be written. In the fourth case the type is known, yet the entry starts another copy,
    // so this copy adds its own.
    const Case cases[] = {
        {"installed and registered: nothing to do", true, true, false, false, false},
        {"installed, database never updated: the type only", true, false, false, true, false},
        {"installed under the user's prefix: nothing to do", true, true, true, false, false},
        {"another copy installed: this copy's own entry", false, true, false, true, true},
    };
    // The fixture does not look after this variable, so the test saves it and puts it back itself.
    const QByteArray oldDataDirs = qgetenv("XDG_DATA_DIRS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What an earlier case wrote for the user would otherwise answer for this one.
        QDir(dataHome()).removeRecursively();
        // A folder of its own per case (a colon would split XDG_DATA_DIRS).
        const QString other =
            m_home.filePath(QStringLiteral("system ") + QString::number(&c - cases));
        const QString prefix = c.usersPrefix ? dataHome() : other;
        const QString installed = m_home.filePath(QStringLiteral("installed/tessar-reader"));
        writeProgram(installed, "");
        // The key is built with the same quoting that the registration uses, because the folder of
        // m_program holds blanks and quotes.
        const QString exec = QString::fromStdString(*desktopExecProgram(
            c.startsThisProgram ? m_program.native() : fileSystemPath(installed).native()));
        // Only the program part is replaced, so the %f behind it stays as packaged.
        writeAll(QDir(prefix).filePath(QStringLiteral("applications/") + installedEntryName()),
                 readAll(sourceFile("packaging/io.github.tessar_reader.TessarReader.desktop"))
                     .replace("Exec=tessar-reader", (QStringLiteral("Exec=") + exec).toUtf8()));
        writeAll(QDir(prefix).filePath(QStringLiteral("mime/packages/tessar-reader-deck.xml")),
                 readAll(sourceFile("packaging/tessar-reader-deck.xml")));
        if (c.databaseUpdated)
            QProcess::execute(QStringLiteral("update-mime-database"),
                              {QDir(prefix).filePath(QStringLiteral("mime"))});
        // With the user's prefix nothing was installed into this folder, so it may not exist yet.
        QDir().mkpath(other);
        // This replaces the machine's own system folders, so a copy of the program installed there
        // cannot influence the result.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(other));

        EXPECT_EQ(installedEntryStarts(m_program, {dataHome(), other}), c.startsThisProgram);
        EXPECT_EQ(registerDeckFileType(m_program), c.wrote);
        EXPECT_EQ(QFile::exists(entryPath()), c.userEntry);
        // Either way a deck now resolves to the type.
        EXPECT_EQ(deckGlobType(QStringList{dataHome(), other}), QLatin1String(kDeckMimeType));
    }
    qputenv("XDG_DATA_DIRS", oldDataDirs);
}

TEST_F(DeckTypeRegistrationTest, EntryWhoseProgramIsGoneIsRemovedWithItsLink) {
    // The percent sign forces the link, so that one removal covers both the entry and the link.
    const QString program = m_home.filePath(QStringLiteral("100% build/tessar-reader"));
    writeProgram(program, "");
    writeDeckFileType(fileSystemPath(program), dataHome());
    const QString link = dataFile("tessar-reader/tessar-reader");
    ASSERT_TRUE(QFileInfo(link).isSymLink());
    // An entry of the id the user's entry had before, of a program that is gone too.
    const QString earlier = dataFile("applications/tessar-reader.desktop");
    writeAll(earlier,
             "[Desktop Entry]\nExec=/nowhere/tessar-reader %f\n"
             "MimeType=application/x-tessar-reader-deck;\n");

    // The earlier entry goes; the entry of the program that is still there stays.
    EXPECT_TRUE(removeEntriesOfGonePrograms(dataHome()));
    // The first call must tell the two entries apart by whether their programs exist. If it
    // removed this one too, the checks after the second call would prove nothing.
    ASSERT_TRUE(QFile::exists(entryPath()));
    EXPECT_FALSE(QFile::exists(earlier));
    QFile::remove(program);
    EXPECT_TRUE(removeEntriesOfGonePrograms(dataHome()));
    EXPECT_FALSE(QFile::exists(entryPath()));
    // isSymLink looks at the link itself. An exists() would follow it and be false for a dangling
    // link as well, which is just what this link became when the program was deleted.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty()) {
        // The removal has to update the database too, or the desktop would go on offering an entry
        // that is gone.
        EXPECT_FALSE(readAll(dataFile("applications/mimeinfo.cache")).contains(".Portable."));
    }
    // The type stays: an installed copy still opens decks of it.
    EXPECT_TRUE(QFile::exists(packagePath()));
}

// The disk fills while the databases are updated: the files are whole, the databases are not.
// The start tells it once, later starts run the tools again, and a start with room mends it.
TEST_F(DeckTypeRegistrationTest, DatabasesCutShortAreUpdatedAgainAndTheFailureToldOnce) {
    for (const char* tool : {"update-mime-database", "update-desktop-database"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is missing";
    FailingFolder folder(WriteFailure::FullDisk);
    if (const std::string why = folder.unavailable(); !why.empty()) GTEST_SKIP() << why;
    const QString home = folder.filePath(QStringLiteral("share"));
    // From here the start-up step writes into the folder whose writes can be made to fail;
    // TearDown puts the variable back.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    // Where the failure told is remembered, apart from the full disk.
    const QTemporaryDir runtime;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // This first registration has to succeed, so that below only the databases are lacking.
    ASSERT_TRUE(registerDeckFileType(m_program));
    // What a cut-short update leaves: the packages and the entry, no database.
    for (const QString& name : QDir(home + QStringLiteral("/mime")).entryList(QDir::Files))
        QFile::remove(home + QStringLiteral("/mime/") + name);
    QDir(home + QStringLiteral("/mime/application")).removeRecursively();
    QFile::remove(home + QStringLiteral("/applications/mimeinfo.cache"));

    // Turns the outcome of a start into text, so that a start that throws and one that does not
    // can be compared alike, inside folder.run and outside it.
    const auto start = [&] {
        try {
            registerDeckFileType(m_program);
            return std::string("no failure");
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    };
    // The message has to name the failed tool and also both consequences: the unknown file type
    // and the unlisted entry.
    const std::string told = folder.run(start);
    EXPECT_TRUE(
        QString::fromStdString(told).contains(QStringLiteral("update-mime-database failed")))
        << told;
    EXPECT_TRUE(
        QString::fromStdString(told).contains(QStringLiteral("does not know deck files (*.tsd)")))
        << told;
    EXPECT_TRUE(QString::fromStdString(told).contains(QStringLiteral("does not list ") +
                                                      portableEntryName()))
        << told;
    // No exception here means only that the same failure is not told twice. The next check shows
    // that the database still does not know the type.
    EXPECT_EQ(start(), "no failure");
    EXPECT_NE(deckGlobType({home}), QLatin1String(kDeckMimeType));

    ASSERT_TRUE(folder.remountLarger());
    // The same answer as before the remount, but now for a real success, which the database checks
    // below tell apart.
    EXPECT_EQ(start(), "no failure");
    EXPECT_EQ(deckGlobType({home}), QLatin1String(kDeckMimeType));
    EXPECT_TRUE(readAll(home + QStringLiteral("/applications/mimeinfo.cache"))
                    .contains(portableEntryName().toUtf8()));
    // The note of the failure is gone after the success, so a later failure would be told again.
    EXPECT_TRUE(QDir(runtime.path()).isEmpty());
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

// Adds the kind of write failure as a parameter and keeps the fixture's program and expected
// entry.
class RegistrationFailureTest : public DeckTypeRegistrationTest,
                                public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(RegistrationFailureTest, FailureIsReportedAndTheNextStartWritesItWhole) {
    FailingFolder folder(GetParam());
    if (const std::string why = folder.unavailable(); !why.empty()) GTEST_SKIP() << why;
    const QString home = folder.filePath(QStringLiteral("share"));
    const std::string error = folder.run([&] {
        try {
            // The folder is passed in directly, so XDG_DATA_HOME can stay as the fixture set it.
            // Nothing was written there before, so the failure strikes a first registration.
            writeDeckFileType(m_program, home);
            return std::string("written");
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    });
    // The message has the form: Cannot write "path": reason. Checking its start and its end
    // separately leaves open which file fails first. The text "written", for no failure, fits
    // neither check.
    EXPECT_TRUE(QString::fromStdString(error).startsWith(QStringLiteral("Cannot write \"") + home +
                                                         QStringLiteral("/")))
        << error;
    EXPECT_TRUE(QString::fromStdString(error).endsWith(QStringLiteral("\": ") + folder.reason()))
        << error;

    folder.makeRoom();
    // The true result shows that files left by the failed attempt are not taken for a whole
    // registration. The comparisons below then rule out a shortened file.
    EXPECT_TRUE(writeDeckFileType(m_program, home));
    const QDir written(home);
    EXPECT_EQ(readAll(written.filePath(QStringLiteral("applications/") + portableEntryName())),
              expectedEntry(m_exec, m_tryExec));
    EXPECT_EQ(readAll(written.filePath(QStringLiteral("mime/packages/tessar-reader-deck.xml"))),
              readAll(sourceFile("packaging/tessar-reader-deck.xml")));
}

INSTANTIATE_TEST_SUITE_P(RealFailures, RegistrationFailureTest,
                         ::testing::Values(WriteFailure::FullDisk), test::writeFailureName);

}  // namespace
}  // namespace tessar
