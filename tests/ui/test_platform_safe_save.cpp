// Saving a file: where the kernel refuses the write the old file stays whole, the error names
// the file and the system's reason, and no temporary file is left; the new file keeps the old
// one's mode, and a temporary left by an ended save goes at the next save.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text/file_name.h"
#include "platform/text/safe_save.h"
#include "write_failure.h"

namespace tessar {
namespace {

using test::FailingFolder;
using test::readAll;
using test::WriteFailure;

class SafeSaveFailureTest : public ::testing::TestWithParam<WriteFailure> {};

TEST_P(SafeSaveFailureTest, OldFileStaysByteForByteAndTheErrorGivesTheReason) {
    // A two-line deck and one of 1.4 MB, the sizes that lost decks before.
    for (const qsizetype size : {qsizetype{24}, qsizetype{1'400'000}}) {
        SCOPED_TRACE(size);
        FailingFolder folder(GetParam());
        if (const std::string why = folder.unavailable(); !why.empty()) GTEST_SKIP() << why;
        const QString path = folder.filePath(QStringLiteral("old.tsd"));
        const QByteArray old = "Ember Fox\r\nRiver Toad\r\n";
        ASSERT_TRUE(test::writeAll(path, old));
        const QByteArray bytes(size, 'n');
        const std::string error = folder.run([&] {
            try {
                saveFileSafely(fileSystemPath(path), bytes);
                return std::string("saved");
            } catch (const FileWriteError& e) {
                return std::string(e.what());
            }
        });
        EXPECT_EQ(
            error,
            QStringLiteral("Cannot write \"%1\": %2").arg(path, folder.reason()).toStdString());
        EXPECT_EQ(readAll(path), old);
        EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("old.tsd")});
    }
}

INSTANTIATE_TEST_SUITE_P(RealFailures, SafeSaveFailureTest,
                         ::testing::Values(WriteFailure::FullDisk), test::writeFailureName);

TEST(SafeSave, ReplacesTheFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deck.tsd"));
    saveFileSafely(fileSystemPath(path), "first version, longer\r\n");
    saveFileSafely(fileSystemPath(path), "second\r\n");
    EXPECT_EQ(readAll(path), "second\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("deck.tsd")});
}

// Written a piece at a time, as the sheets' PDF is: the old file stays until the commit, and a
// file dropped without one leaves the old file and nothing beside it.
TEST(SafeSave, PiecesReplaceTheFileOnlyAtTheCommit) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
    ASSERT_TRUE(test::writeAll(path, "old"));
    {
        SafeSaveFile file(fileSystemPath(path));
        EXPECT_EQ(file.write("first "), 6);
        EXPECT_EQ(file.write(QByteArray(100000, 'x')), 100000);
        EXPECT_EQ(readAll(path), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("sheets.pdf")});

    SafeSaveFile file(fileSystemPath(path));
    file.write("first ");
    file.write("second");
    file.commit();
    EXPECT_EQ(readAll(path), "first second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("sheets.pdf")});
}

TEST(SafeSave, FolderThatDoesNotExistIsNamedInTheError) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/deck.tsd"));
    try {
        saveFileSafely(fileSystemPath(path), "x");
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Cannot write \"") +
                                                           path + QStringLiteral("\": ")))
            << e.what();
    }
}

// The names in a folder as the file system holds them, in order.
std::vector<std::string> names(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        found.push_back(entry.path().filename().native());
    std::sort(found.begin(), found.end());
    return found;
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct ModeCase {
    const char* name;
    mode_t mode;
};

class SafeSaveModeTest : public ::testing::TestWithParam<ModeCase> {};

// Read-only files too: root may replace one, and it stays read-only.
TEST_P(SafeSaveModeTest, NewFileKeepsTheOldFilesMode) {
    QTemporaryDir dir;
    const std::filesystem::path path = fileSystemPath(dir.filePath(QStringLiteral("deck.tsd")));
    saveFileSafely(path, "Zombie\r\n");
    ASSERT_EQ(::chmod(path.c_str(), GetParam().mode), 0);
    if (::geteuid() != 0 && (GetParam().mode & 0200) == 0) GTEST_SKIP() << "needs root";
    saveFileSafely(path, "Ember Fox\r\n");
    EXPECT_EQ(modeOf(path), GetParam().mode);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("deck.tsd"))), "Ember Fox\r\n");
}

INSTANTIATE_TEST_SUITE_P(Modes, SafeSaveModeTest,
                         ::testing::Values(ModeCase{"ReadOnly", 0444}, ModeCase{"Private", 0600},
                                           ModeCase{"GroupWritable", 0664},
                                           ModeCase{"Executable", 0755}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SafeSave, NewFileTakesTheUmasksMode) {
    QTemporaryDir dir;
    const std::filesystem::path path = fileSystemPath(dir.filePath(QStringLiteral("deck.tsd")));
    const mode_t mask = ::umask(027);
    saveFileSafely(path, "Zombie\r\n");
    ::umask(mask);
    EXPECT_EQ(modeOf(path), 0640u);
}

// A save ended by a signal leaves its full temporary beside the deck: the next save of that
// deck removes it, and nothing else that only looks alike.
TEST(SafeSave, TemporaryLeftByAnEndedSaveGoesAtTheNextSave) {
    QTemporaryDir dir;
    const std::filesystem::path folder = fileSystemPath(dir.path());
    const auto make = [&](const std::string& name, mode_t mode) {
        std::ofstream(folder / name) << "Zombie\r\n";
        ::chmod((folder / name).c_str(), mode);
    };
    make("deck.tsd.Ab3xY9", 0600);   // left by an ended save
    make("deck.tsd.backup", 0644);   // the user's own copy
    make("deck.tsd.ab-xy9", 0600);   // not mkstemp's letters
    make("other.tsd.Ab3xY9", 0600);  // another deck's
    std::filesystem::create_directory(folder / "deck.tsd.Qw12er");
    saveFileSafely(folder / "deck.tsd", "Ember Fox\r\n");
    EXPECT_EQ(names(folder),
              (std::vector<std::string>{"deck.tsd", "deck.tsd.Qw12er", "deck.tsd.ab-xy9",
                                        "deck.tsd.backup", "other.tsd.Ab3xY9"}));
}

TEST(SafeSave, SavingThroughALinkReplacesItsTarget) {
    QTemporaryDir dir;
    const std::filesystem::path folder = fileSystemPath(dir.path());
    std::filesystem::create_directory(folder / "decks");
    std::ofstream(folder / "decks/burn.tsd") << "Zombie\r\n";
    std::filesystem::create_symlink("decks/burn.tsd", folder / "burn.tsd");
    saveFileSafely(folder / "burn.tsd", "Ember Fox\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "burn.tsd"));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("decks/burn.tsd"))), "Ember Fox\r\n");
    EXPECT_EQ(names(folder / "decks"), std::vector<std::string>{"burn.tsd"});
}

// The rename is the last step to fail: the temporary, already written, goes too.
TEST(SafeSave, TargetThatIsAFolderIsReportedAndLeavesNothing) {
    QTemporaryDir dir;
    const std::filesystem::path folder = fileSystemPath(dir.path());
    std::filesystem::create_directory(folder / "deck.tsd");
    EXPECT_THROW(saveFileSafely(folder / "deck.tsd", "Zombie\r\n"), FileWriteError);
    EXPECT_EQ(names(folder), std::vector<std::string>{"deck.tsd"});
}

// A name that is not UTF-8 is written exactly as given, not as some decoding of it.
TEST(SafeSave, NameThatIsNotUtf8IsWrittenAsItsBytes) {
    QTemporaryDir dir;
    const std::filesystem::path folder = fileSystemPath(dir.path());
    const std::filesystem::path file = folder / "\xe9l\xe8ve.tsd";
    saveFileSafely(file, "Zombie\r\n");
    EXPECT_EQ(names(folder), std::vector<std::string>{"\xe9l\xe8ve.tsd"});
    // QTemporaryDir cannot name this file when it cleans up.
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace tessar
