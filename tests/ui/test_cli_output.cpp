// tessar-cli's standard output and generated files on a full disk: output that does not reach
// its file whole fails the run (exit status 2, the reason on standard error), and a generated
// corpus that cannot be written leaves no file cut short.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "case_name.h"
#include "cli_process.h"
#include "write_failure.h"

namespace tessar {
namespace {

using test::PrintTo;

struct OutputCase {
    const char* name;
    QStringList args;
};

const QString kSamples = QStringLiteral(TESSAR_SAMPLES);
const QString kAnalysis = QStringLiteral(TESSAR_TEST_DATA "/analysis");

// Each command that writes to standard output, the help and the version too.
const OutputCase kOutputCases[] = {
    {"Dump", {QStringLiteral("dump"), kSamples}},
    {"Check", {QStringLiteral("check"), kSamples}},
    {"Analyse", {QStringLiteral("analyse"), kAnalysis + QStringLiteral("/good.tsd"), kAnalysis}},
    {"Help", {QStringLiteral("--help")}},
    {"CommandHelp", {QStringLiteral("dump"), QStringLiteral("--help")}},
    {"Version", {QStringLiteral("--version")}},
};

class CliOutputTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(CliOutputTest, OutputIntoDevFullFailsTheRun) {
    const test::CliRun run = test::runCli(GetParam().args, [](QProcess& cli) {
        cli.setStandardOutputFile(QStringLiteral("/dev/full"));
    });
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.count(QStringLiteral("\n")), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(QStringLiteral("tessar-cli: cannot write the output: ") +
                                 QString::fromLocal8Bit(std::strerror(ENOSPC)) + u'\n'))
        << run.err.toStdString();
}

TEST_P(CliOutputTest, OutputOntoAFullDiskFailsTheRun) {
    test::FailingFolder folder(test::WriteFailure::FullDisk);
    if (const std::string why = folder.unavailable(); !why.empty()) GTEST_SKIP() << why;
    const QString output = folder.filePath(QStringLiteral("out.txt"));
    const test::CliRun run = test::runCli(GetParam().args, [&](QProcess& cli) {
        folder.prepare(cli, 0);
        cli.setStandardOutputFile(output);
    });
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(folder.reason())) << run.err.toStdString();
}

TEST_P(CliOutputTest, OutputThatFitsSucceeds) {
    const QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("out.txt"));
    const test::CliRun run =
        test::runCli(GetParam().args, [&](QProcess& cli) { cli.setStandardOutputFile(output); });
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_GT(QFileInfo(output).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, CliOutputTest, ::testing::ValuesIn(kOutputCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class CliGenerateFailure : public ::testing::TestWithParam<test::WriteFailure> {};

// The first files fit and a later one does not: the ones written stay whole, the one that
// failed is not there at all.
TEST_P(CliGenerateFailure, NamesTheFileAndLeavesNoneCutShort) {
    test::FailingFolder folder(GetParam());
    if (const std::string why = folder.unavailable(); !why.empty()) GTEST_SKIP() << why;
    const test::CliRun run = test::runCli(
        {QStringLiteral("generate"), folder.path(), QStringLiteral("3000"), QStringLiteral("3")},
        [&](QProcess& cli) { folder.prepare(cli, 200'000); });
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Cannot write \"") + folder.path() +
                                 QStringLiteral("/Generated 00")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(folder.reason())) << run.err.toStdString();
    // Whatever is left is a whole file, as the same seed writes it into a roomy folder.
    const QTemporaryDir roomy;
    ASSERT_EQ(test::runCli({QStringLiteral("generate"), roomy.path(), QStringLiteral("3000"),
                            QStringLiteral("3")})
                  .status,
              0);
    for (const QString& name : folder.entries()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(test::readAll(folder.filePath(name)),
                  test::readAll(QDir(roomy.path()).filePath(name)));
    }
}

INSTANTIATE_TEST_SUITE_P(RealFailures, CliGenerateFailure,
                         ::testing::Values(test::WriteFailure::FullDisk,
                                           test::WriteFailure::FileSizeLimit),
                         test::writeFailureName);

}  // namespace
}  // namespace tessar
