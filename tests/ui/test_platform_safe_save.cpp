// Saving a file where the kernel refuses the write: the old file stays whole, the error names
// the file and the system's reason, and no temporary file is left.

#include <gtest/gtest.h>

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
                saveFileSafely(path, bytes);
                return std::string("saved");
            } catch (const FileWriteError& e) {
                return std::string(e.what());
            }
        });
        EXPECT_EQ(
            error,
            QStringLiteral("Cannot write \"%1\": %2").arg(path, folder.reason()).toStdString());
        EXPECT_EQ(readAll(path), old);
        EXPECT_EQ(folder.entries(), QStringList{"old.tsd"});
    }
}

INSTANTIATE_TEST_SUITE_P(RealFailures, SafeSaveFailureTest,
                         ::testing::Values(WriteFailure::FullDisk), test::writeFailureName);

TEST(SafeSave, ReplacesTheFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deck.tsd"));
    saveFileSafely(path, "first version, longer\r\n");
    saveFileSafely(path, "second\r\n");
    EXPECT_EQ(readAll(path), "second\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"deck.tsd"});
}

TEST(SafeSave, FolderThatDoesNotExistIsNamedInTheError) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/deck.tsd"));
    try {
        saveFileSafely(path, "x");
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Cannot write \"" + path + "\": "))
            << e.what();
    }
}

}  // namespace
}  // namespace tessar
