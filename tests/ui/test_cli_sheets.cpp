// tessar-cli sheets: the PDF's pages and the faces on them, and a short card or a failed write
// that leaves no file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "cli_process.h"
#include "pdf_pages.h"
#include "write_failure.h"

namespace tessar {
namespace {

using test::CliRun;

CliRun sheets(const QStringList& args, const std::function<void(QProcess&)>& prepare = {}) {
    return test::runCli(QStringList{QStringLiteral("sheets")} + args, prepare);
}

const QString kDeck = QStringLiteral(TESSAR_TEST_DATA "/northlands16.tsd");
const QString kSamples = QStringLiteral(TESSAR_SAMPLES);

TEST(CliSheets, SixteenCardsMakeTwoSheetsWithTheFacesAtTheirSlots) {
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("deck.pdf"));
    ASSERT_EQ(sheets({kDeck, pdf, kSamples}).status, 0);
    ASSERT_EQ(pdfPageCount(pdf), 2);

    // 9.4 inches rendered at 100 dpi: one pixel of the page picture to one of the image.
    const PageLayout layout = PageLayoutFor(false);
    const QImage first = rasterisePage(pdf, 1, 100);
    ASSERT_NEAR(first.width(), 940, 1);
    ASSERT_NEAR(first.height(), 781, 1);
    for (std::size_t slot = 0; slot < layout.perPage; ++slot)
        EXPECT_TRUE(faceAt(first, SlotOrigin(layout, slot))) << "slot " << slot;
    const QImage second = rasterisePage(pdf, 2, 100);
    EXPECT_TRUE(faceAt(second, SlotOrigin(layout, 0)));
    for (std::size_t slot = 1; slot < layout.perPage; ++slot)
        EXPECT_TRUE(blankAt(second, SlotOrigin(layout, slot))) << "slot " << slot;
}

TEST(CliSheets, ScaledSheetsAreOnePointThreeTimesLarger) {
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("deck.pdf"));
    ASSERT_EQ(sheets({QStringLiteral("--scale"), kDeck, pdf, kSamples}).status, 0);
    ASSERT_EQ(pdfPageCount(pdf), 2);
    // 5881 x 4087 dots at 600 dpi: six dots a pixel, 1.3 times; 1.3 pixels a pixel at 100 dpi.
    const QImage page = rasterisePage(pdf, 1, 100);
    ASSERT_NEAR(page.width(), 980, 1);
    ASSERT_NEAR(page.height(), 681, 1);
    const PageLayout layout = PageLayoutFor(true);
    for (std::size_t slot = 0; slot < layout.perPage; ++slot)
        EXPECT_TRUE(faceAt(page, SlotOrigin(layout, slot), {1.3, {}})) << "slot " << slot;
}

TEST(CliSheets, ShortCardStopsAndLeavesNoFile) {
    const QTemporaryDir dir;
    const QString deck = dir.filePath(QStringLiteral("short.tsd"));
    QFile file(deck);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Frost Herald\r\nGlacier Titan\r\n");
    file.close();
    const QString pdf = dir.filePath(QStringLiteral("deck.pdf"));
    const CliRun run = sheets({deck, pdf, QStringLiteral(TESSAR_TEST_DATA)});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral(
        "the card \"Glacier Titan\" is too short to print: List index out of bounds (7)")))
        << run.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("short.tsd")});
}

class CliSheetsWriteFailure : public testing::TestWithParam<test::WriteFailure> {};

// The kernel takes the first part of the file and then refuses the rest: no sheet file is
// reported as written, and an older one stays as it was.
TEST_P(CliSheetsWriteFailure, OldFileStaysAndTheErrorGivesTheReason) {
    test::FailingFolder folder(GetParam());
    if (const std::string why = folder.unavailable(); !why.empty()) GTEST_SKIP() << why;
    const QString pdf = folder.filePath(QStringLiteral("deck.pdf"));
    const QByteArray old = "%PDF-1.4 an older sheet";
    ASSERT_TRUE(test::writeAll(pdf, old));
    const CliRun run =
        sheets({kDeck, pdf, kSamples}, [&](QProcess& cli) { folder.prepare(cli, 30000); });
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(folder.reason())) << run.err.toStdString();
    EXPECT_EQ(test::readAll(pdf), old);
    EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("deck.pdf")});
}

INSTANTIATE_TEST_SUITE_P(RealFailures, CliSheetsWriteFailure,
                         testing::Values(test::WriteFailure::FullDisk,
                                         test::WriteFailure::FileSizeLimit),
                         test::writeFailureName);

TEST(CliSheets, BadArgumentsAndMissingDeck) {
    EXPECT_EQ(sheets({kDeck}).status, 1);
    EXPECT_EQ(sheets({QStringLiteral("--bogus"), kDeck, QStringLiteral("x.pdf")}).status, 1);
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("deck.pdf"));
    EXPECT_EQ(sheets({dir.filePath(QStringLiteral("none.tsd")), pdf, kSamples}).status, 2);
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace tessar
