// tessar-cli check on a folder it cannot list and on entries that are not files.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli_process.h"
#include "unlistable_folder.h"

namespace tessar {
namespace {

// Runs the check command in a child process, once on a folder the child may not list and once on a
// folder that mixes a good spoiler with a FIFO, a directory and a dangling link. Both tests
// compare the exit status and the exact text, so wording and line order are pinned too. The first
// test hands asNobody to runCli, because permissions do not stop root.
const QString kSpoiler = QStringLiteral(TESSAR_TEST_DATA "/two_cards.tsp");

// A child run as nobody when this process is root, who could list any folder.
void asNobody(QProcess& cli) {
    // The modifier runs in the child between fork and exec, so it keeps to plain system calls and
    // the test process keeps its own rights.
    cli.setChildProcessModifier([] {
        if (::geteuid() != 0) return;
        // Groups and group id go first: once setuid has given root up, the kernel would refuse to
        // change them. The status 125 cannot be taken for the expected 2.
        if (::setgroups(0, nullptr) != 0 || ::setgid(test::kNobody) != 0 ||
            ::setuid(test::kNobody) != 0)
            ::_exit(125);
    });
}

TEST(CliCheck, FolderThatCannotBeListedIsAnErrorNamingIt) {
    // QTemporaryDir gives access to its owner alone, so the folder is opened to 0755; otherwise
    // nobody would already fail here and not at the folder inside.
    const QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const test::UnlistableFolder folder(
        QFile::encodeName(dir.filePath(QStringLiteral("spoilers"))).toStdString());
    const test::CliRun run =
        test::runCli({QStringLiteral("check"), dir.filePath(QStringLiteral("spoilers"))}, asNobody);
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_EQ(run.err, QStringLiteral("tessar-cli: Cannot list the folder \"%1\": %2\n")
                           .arg(dir.filePath(QStringLiteral("spoilers")),
                                QString::fromLocal8Bit(std::strerror(EACCES))));
}

TEST(CliCheck, EntriesThatAreNotFilesGetALineEachAndAreSkipped) {
    const QTemporaryDir dir;
    const std::filesystem::path folder = QFile::encodeName(dir.path()).toStdString();
    ASSERT_TRUE(QFile::copy(kSpoiler, dir.filePath(QStringLiteral("Alpha.tsp"))));
    // Opening a FIFO for reading blocks until a writer comes, so an entry's type has to be known
    // before it is opened.
    ASSERT_EQ(::mkfifo((folder / "Beta.tsp").c_str(), 0644), 0);
    std::filesystem::create_directory(folder / "Gamma.tsp");
    std::filesystem::create_symlink(folder / "missing", folder / "Delta.tsp");
    const test::CliRun run = test::runCli({QStringLiteral("check"), dir.path()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Beta.tsp: skipped, not a regular file\n"
                                      "Delta.tsp: skipped, not a regular file\n"
                                      "Gamma.tsp: skipped, not a regular file\n"
                                      "Alpha.tsp: 2 cards\n"
                                      "2 cards in 1 file, all well formed.\n"));
}

}  // namespace
}  // namespace tessar
