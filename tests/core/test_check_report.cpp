/*
 * The tests fill a temporary folder with spoiler files, load it with a CheckReport listening and
 * compare the text that the report writes. The helper check() joins the steps: the report collects
 * through its callbacks while loadCatalogue runs, and its write() comes afterwards, takes the
 * loaded list and returns the number of malformed cards. The expected text is mostly given in
 * full, so order, wording and singular or plural forms are all held fixed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "core/catalogue/catalogue_loader.h"
#include "core/tools/check_report.h"
#include "temp_folder.h"

namespace tessar {
namespace {

// Throws for whatever bitmap it is given, so a .bmp beside a spoiler file stops the load there.
// Folders without bitmaps load as usual.
class RefusingIcons : public EditionIcons {
public:
    int addEditionBitmap(const std::filesystem::path&) override {
        throw std::runtime_error("damaged");
    }
};

struct Checked {
    std::string report;
    std::size_t malformed = 0;
};

Checked check(const std::filesystem::path& folder) {
    CheckReport report;
    CardList lv1;
    CardList lidef;
    RefusingIcons icons;
    // A load that stops is a result to report here, not a failure of the test: the LoadError is
    // dropped and write() still describes the files loaded before the stop.
    try {
        loadCatalogue(folder, lv1, lidef, icons, report.callbacks());
    } catch (const LoadError&) {
    }
    std::ostringstream out;
    Checked result;
    result.malformed = report.write(lv1, out);
    result.report = out.str();
    return result;
}

TEST(CheckReport, ListsMalformedCardsWithTheLineTheirRecordStarts) {
    TempFolder folder;
    folder.copyFixture("ends_inside_record.tsp", "A.tsp");
    folder.copyFixture("no_records.tsp", "B.tsp");
    // A cut-short record swallows the next name line: two cards of ten fields each.
    std::string cut =
        "x\nCard Name:\tShort\nCard Color:\tRed\nMana Cost:\tR\nType & Class:\tInstant\n"
        "Pow/Tou:\t\nCard Text:\tZap\nFlavor Text:\t\nArtist:\tB\nRarity:\tC\n";
    std::string rest =
        "Card Color:\tRed\nMana Cost:\tR\nType & Class:\tInstant\nPow/Tou:\t\n"
        "Card Text:\tZap\nFlavor Text:\t\nArtist:\tB\nRarity:\tC\nCard #:\t1/2\n";
    // The record in cut has no "Card #" line, so the "Lost" name line comes where its tenth line
    // would be. The blank line then sets off "Last", which is whole.
    folder.write("C.tsp", cut + "Card Name:\tLost\n" + rest + "\nCard Name:\tLast\n" + rest);
    // A UTF-8 file is named so; one with a malformed card too.
    folder.write("D.tsp", "Card Name:\tСтраж\nCard Color:\tGreen\n");
    folder.copyFixture("utf8/Frostmark.tsp", "E.tsp");

    const Checked result = check(folder.path());
    // The totals are 2 + 0 + 2 + 1 + 4 = 9 cards in 5 files. B.tsp counts as a file although it
    // holds no card.
    EXPECT_EQ(result.report,
              "A.tsp: 2 cards, 1 malformed\n"
              "  line 12: \"Glacier Titan\" has 4 fields\n"
              "B.tsp: 0 cards\n"
              "C.tsp: 2 cards\n"
              "D.tsp: 1 card, read as UTF-8, 1 malformed\n"
              "  line 1: \"Страж\" has 1 field\n"
              "E.tsp: 4 cards, read as UTF-8\n"
              "9 cards in 5 files, 2 malformed.\n");
    EXPECT_EQ(result.malformed, 2u);
}

TEST(CheckReport, ListsTenPerFileAndCountsTheRest) {
    TempFolder folder;
    std::string text;
    // Twelve records without a Flavor Text line, ten lines each: nine fields apiece.
    for (int i = 0; i < 12; ++i) {
        text += "Card Name:\tCard " + std::to_string(i) +
                "\nCard Color:\tRed\nMana Cost:\tR\nType & Class:\tInstant\nPow/Tou:\t\n"
                "Card Text:\tZap\nArtist:\tB\nRarity:\tC\nCard #:\t1/12\n\n";
    }
    folder.write("Many.tsp", text);
    const Checked result = check(folder.path());
    EXPECT_EQ(result.malformed, 12u);
    EXPECT_NE(result.report.find("Many.tsp: 12 cards, 12 malformed\n  line 1: \"Card 0\" has 9 "
                                 "fields\n"),
              std::string::npos)
        << result.report;
    EXPECT_NE(result.report.find("  line 91: \"Card 9\" has 9 fields\n  ... and 2 more\n"),
              std::string::npos)
        << result.report;
}

TEST(CheckReport, FileWhereLoadingStoppedIsNotRead) {
    TempFolder folder;
    folder.copyFixture("two_cards.tsp", "A.tsp");
    folder.copyFixture("two_cards.tsp", "B.tsp");
    // The bitmap makes RefusingIcons throw at B.tsp. That file is named in the report but left out
    // of the totals, hence "1 file".
    folder.write("B.bmp", "damaged");
    const Checked result = check(folder.path());
    EXPECT_EQ(result.report,
              "A.tsp: 2 cards\n"
              "B.tsp: not read\n"
              "2 cards in 1 file, all well formed.\n");
}

// Names with a line break or a tab stay on their line, escaped as dump escapes values; the
// entries that are not files get a line each and are not counted.
TEST(CheckReport, EscapesFileNamesAndNamesTheSkippedEntries) {
    TempFolder folder;
    folder.copyFixture("two_cards.tsp", "new\nline.tsp");
    folder.copyFixture("two_cards.tsp", "tab\there.tsp");
    std::filesystem::create_directory(folder.path() / "folder.tsp");
    // Opening a pipe that has no writer blocks, so the file type must be known before the entry is
    // opened for reading; otherwise this test would hang.
    ASSERT_EQ(::mkfifo((folder.path() / "pipe\r.tsp").c_str(), 0644), 0);
    const Checked result = check(folder.path());
    // The skipped entries come first and the files that were read follow, each group in name
    // order.
    EXPECT_EQ(result.report,
              "folder.tsp: skipped, not a regular file\n"
              "pipe\\r.tsp: skipped, not a regular file\n"
              "new\\nline.tsp: 2 cards\n"
              "tab\\there.tsp: 2 cards\n"
              "4 cards in 2 files, all well formed.\n");
}

}  // namespace
}  // namespace tessar
