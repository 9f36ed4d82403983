// The per-user desktop registration of deck files: the Exec quoting, the files written, and
// the rule that it is written once and never over anything.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <stdexcept>

#include "platform/deck_type_registration.h"

namespace tessar {
namespace {

// The reverse of the Exec rules: string escapes, then one double-quoted argument with its
// backslash escapes, then "%%" as "%". Returns the argument and what follows it.
std::pair<QString, QString> parseExec(const QString& exec) {
    QString unescaped;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] == u'\\' && i + 1 < exec.size() && exec[i + 1] == u'\\') ++i;
        unescaped += exec[i];
    }
    if (!unescaped.startsWith(u'"')) return {};
    QString argument;
    qsizetype i = 1;
    for (; i < unescaped.size() && unescaped[i] != u'"'; ++i) {
        if (unescaped[i] == u'\\') ++i;
        argument += unescaped[i];
    }
    return {argument.replace(QStringLiteral("%%"), QStringLiteral("%")), unescaped.mid(i + 1)};
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sourceFile(const char* path) {
    return QDir(QStringLiteral(TESSAR_TEST_DATA "/../..")).filePath(QString::fromUtf8(path));
}

TEST(DesktopExecQuote, QuotesAndEscapesEveryCharacterTheRulesReserve) {
    struct Case {
        QString path;
        QString quoted;
    };
    const Case cases[] = {
        {"/usr/bin/tessar-reader", R"("/usr/bin/tessar-reader")"},
        {"/opt/my games/tessar", R"("/opt/my games/tessar")"},
        {R"(/opt/say "hi"/t)", R"("/opt/say \\"hi\\"/t")"},
        {"/opt/100%/t", R"("/opt/100%%/t")"},
        {"/opt/$HOME/t", R"("/opt/\\$HOME/t")"},
        {R"(/opt/back\slash/t)", R"("/opt/back\\\\slash/t")"},
        {"/opt/`date`/t", R"("/opt/\\`date\\`/t")"},
        {"/opt/it's;&|<>*?#()~/t", R"("/opt/it's;&|<>*?#()~/t")"},
        {QString::fromUtf8("/opt/Æther/t"), QString::fromUtf8("\"/opt/Æther/t\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString quoted = desktopExecQuote(c.path);
        EXPECT_EQ(quoted, c.quoted);
        EXPECT_EQ(parseExec(quoted), std::make_pair(c.path, QString()));
    }
}

TEST(DesktopExecQuote, PathWithALineBreakOrOtherControlCharacterCannotBeWritten) {
    for (const QString& path :
         {QStringLiteral("/opt/a\nb"), QStringLiteral("/opt/a\rb"), QStringLiteral("/opt/a\tb")})
        EXPECT_THROW(desktopExecQuote(path), std::runtime_error) << path.toStdString();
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
    }

    void TearDown() override {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    }

    QString dataHome() const { return m_home.filePath(QStringLiteral(".local/share")); }
    QString dataFile(const char* path) const {
        return QDir(dataHome()).filePath(QString::fromUtf8(path));
    }

    QStringList filesUnderHome() const {
        QStringList files;
        QDir home(m_home.path());
        const auto list = [&](const auto& self, const QDir& dir) -> void {
            for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                           QDir::NoDotAndDotDot)) {
                if (info.isDir())
                    self(self, QDir(info.filePath()));
                else
                    files << home.relativeFilePath(info.filePath());
            }
        };
        list(list, home);
        files.sort();
        return files;
    }

    const QString m_program = QStringLiteral(R"(/opt/Card Games/100% "fun"/tessar-reader)");
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldDataHome;
};

TEST_F(DeckTypeRegistrationTest, WritesThePackageTheEntryAndTheIconIntoTheUsersDataFolder) {
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), dataHome());
    ASSERT_TRUE(writeDeckFileType(m_program, dataHome()));

    const QByteArray package = readAll(dataFile("mime/packages/tessar-reader-deck.xml"));
    EXPECT_TRUE(package.contains(R"(<mime-type type="application/x-tessar-reader-deck">)"));
    EXPECT_TRUE(package.contains(R"(<glob pattern="*.tsd"/>)"));
    EXPECT_TRUE(package.contains("<comment>Tessar Reader's decks</comment>"));
    EXPECT_EQ(package, readAll(sourceFile("packaging/tessar-reader-deck.xml")));

    const QString entryPath = dataFile("applications/tessar-reader.desktop");
    const QStringList entry = QString::fromUtf8(readAll(entryPath)).split(u'\n');
    const QStringList expectedKeys = {
        "Type=Application",   "Name=Tessar Reader", "MimeType=application/x-tessar-reader-deck;",
        "Icon=tessar-reader", "Terminal=false",     "Categories=Game;CardGame;"};
    for (const QString& line : expectedKeys)
        EXPECT_TRUE(entry.contains(line)) << line.toStdString();
    const QStringList execs = entry.filter(QRegularExpression("^Exec="));
    ASSERT_EQ(execs.size(), 1);
    EXPECT_EQ(parseExec(execs[0].mid(5)), std::make_pair(m_program, QStringLiteral(" %f")));

    // The installed entry differs only in its Exec, which finds the program on the PATH.
    QStringList packaged =
        QString::fromUtf8(readAll(sourceFile("packaging/tessar-reader.desktop"))).split(u'\n');
    EXPECT_EQ(packaged.filter(QRegularExpression("^Exec=")), QStringList{"Exec=tessar-reader %f"});
    packaged.replaceInStrings(QRegularExpression("^Exec=.*"), execs[0]);
    EXPECT_EQ(packaged, entry);

    const QImage icon(dataFile("icons/hicolor/64x64/apps/tessar-reader.png"));
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(QImage(sourceFile("resources/tessar-reader.png")).size(), QSize(64, 64));
}

TEST_F(DeckTypeRegistrationTest, WrittenEntryPassesTheValidator) {
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    ASSERT_TRUE(writeDeckFileType(m_program, dataHome()));
    for (const QString& entry : {dataFile("applications/tessar-reader.desktop"),
                                 sourceFile("packaging/tessar-reader.desktop")}) {
        QProcess process;
        process.start(validator, {entry});
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    }
}

TEST_F(DeckTypeRegistrationTest, DesktopDatabasesAreUpdatedWhereTheToolsAreInstalled) {
    ASSERT_TRUE(writeDeckFileType(m_program, dataHome()));
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        EXPECT_TRUE(
            readAll(dataFile("mime/globs2")).contains("application/x-tessar-reader-deck:*.tsd"));
    }
    if (!QStandardPaths::findExecutable("update-desktop-database").isEmpty()) {
        EXPECT_TRUE(readAll(dataFile("applications/mimeinfo.cache"))
                        .contains("application/x-tessar-reader-deck=tessar-reader.desktop;"));
    }
}

TEST_F(DeckTypeRegistrationTest, SecondRunWritesNothingAndChangesNothing) {
    ASSERT_TRUE(writeDeckFileType(m_program, dataHome()));
    const QString entryPath = dataFile("applications/tessar-reader.desktop");
    {
        QFile entry(entryPath);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("edited by the user\n");
    }
    const QStringList before = filesUnderHome();
    EXPECT_FALSE(writeDeckFileType(QStringLiteral("/elsewhere/tessar-reader"), dataHome()));
    EXPECT_EQ(readAll(entryPath), "edited by the user\n");
    EXPECT_EQ(filesUnderHome(), before);
}

TEST_F(DeckTypeRegistrationTest, ExistingPackageKeepsEverythingAsItIs) {
    // A package from an earlier version, claiming no pattern.
    const QByteArray kEarlierPackage =
        "<?xml version=\"1.0\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-tessar-reader-deck\"/>\n"
        "</mime-info>\n";
    const QString packagePath = dataFile("mime/packages/tessar-reader-deck.xml");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(packagePath).path()));
    {
        QFile package(packagePath);
        ASSERT_TRUE(package.open(QIODevice::WriteOnly));
        package.write(kEarlierPackage);
    }
    // Through the start-up step, which finds the folder from $XDG_DATA_HOME.
    EXPECT_FALSE(registerDeckFileType(m_program));
    EXPECT_EQ(readAll(packagePath), kEarlierPackage);
    EXPECT_EQ(filesUnderHome(), QStringList{".local/share/mime/packages/tessar-reader-deck.xml"});
}

TEST_F(DeckTypeRegistrationTest, FolderThatCannotBeMadeIsReportedAndNothingMarksItDone) {
    QFile blocker(m_home.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unusable = m_home.filePath("blocker/share");
    EXPECT_THROW(writeDeckFileType(m_program, unusable), std::runtime_error);
    EXPECT_EQ(filesUnderHome(), QStringList{"blocker"});
}

TEST_F(DeckTypeRegistrationTest, PathThatCannotBeQuotedWritesNothing) {
    EXPECT_THROW(writeDeckFileType(QStringLiteral("/opt/a\nb"), dataHome()), std::runtime_error);
    EXPECT_TRUE(filesUnderHome().isEmpty());
}

}  // namespace
}  // namespace tessar
