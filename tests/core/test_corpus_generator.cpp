/*
 * These tests hold the corpus generator to two promises: the same arguments give the same bytes,
 * and what it writes loads as well-formed cards. The text tests call generateSpoilerText directly,
 * while the last one writes a whole folder with writeCorpus, loads it back with loadCatalogue and
 * looks for the variety that makes the corpus useful.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/catalogue/catalogue_loader.h"
#include "core/tools/corpus_generator.h"
#include "temp_folder.h"

namespace tessar {
namespace {

// Throws if the loader asks for a bitmap, so a corpus that came with one would fail the test.
class NoIcons : public EditionIcons {
public:
    int addEditionBitmap(const std::filesystem::path&) override {
        throw std::runtime_error("a generated corpus has no bitmaps");
    }
};

TEST(CorpusGenerator, SameSeedSameBytes) {
    EXPECT_EQ(generateSpoilerText(3, 50, 7), generateSpoilerText(3, 50, 7));
    EXPECT_NE(generateSpoilerText(3, 50, 7), generateSpoilerText(3, 50, 8));
    EXPECT_NE(generateSpoilerText(3, 50, 7), generateSpoilerText(4, 50, 7));
}

// The UTF-8 corpus holds the same cards, in UTF-8.
TEST(CorpusGenerator, Utf8CorpusIsTheSameCardsInUtf8) {
    const std::string windows = generateSpoilerText(2, 200, 5);
    const std::string utf8 = generateSpoilerText(2, 200, 5, TextEncoding::Utf8);
    // Text of plain ASCII would be the same in both encodings and the next comparison would prove
    // nothing, so the sample must hold other characters.
    EXPECT_NE(utf8, windows);
    EXPECT_EQ(utf8, cp1252ToUtf8(windows));
    std::string scratch;
    EXPECT_EQ(decodeFileText(utf8, scratch).encoding, TextEncoding::Utf8);
    EXPECT_EQ(decodeFileText(windows, scratch).encoding, TextEncoding::Windows1252);
}

TEST(CorpusGenerator, WritesWellFormedRecordsWithTheSampleVariety) {
    TempFolder folder;
    // 1001 cards do not divide evenly over 10 files; the count below shows that the remainder is
    // not lost.
    const std::uintmax_t bytes = writeCorpus(folder.path(), 1001, 10, 1);
    EXPECT_GT(bytes, 0u);

    CardList lv1;
    CardList lidef;
    NoIcons icons;
    std::vector<std::string> files;
    LoadCallbacks callbacks;
    callbacks.fileStarting = [&](const std::string& name) { files.push_back(name); };
    loadCatalogue(folder.path(), lv1, lidef, icons, callbacks);

    ASSERT_EQ(files.size(), 10u);
    EXPECT_EQ(files.front(), "Generated 001.tsp");
    EXPECT_EQ(files.back(), "Generated 010.tsp");
    ASSERT_EQ(lv1.count(), 1001u);

    std::map<std::string, std::set<std::string>> editionsOfName;
    bool multiLineText = false;
    bool emptyFlavour = false;
    bool windowsBytes = false;
    // The flags gather over all cards, so one card with the feature is enough. The assertion on
    // the field count comes first because field(9) is read right after it.
    for (const auto& card : lv1) {
        ASSERT_EQ(card->fieldCount(), Card::kWellFormedFields) << card->name();
        editionsOfName[std::string(card->name())].insert(std::string(card->field(9)));
        multiLineText |= card->field(4).find('\r') != std::string_view::npos;
        emptyFlavour |= card->field(5).empty();
        for (std::size_t i = 0; i < Card::kWellFormedFields; ++i) {
            const std::string_view f = card->field(i);
            // Plain char may be signed, in which case a byte such as 0xC6 is negative and would
            // never reach 0x80 without the cast.
            windowsBytes |= std::any_of(
                f.begin(), f.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        }
    }
    EXPECT_TRUE(multiLineText);
    EXPECT_TRUE(emptyFlavour);
    EXPECT_TRUE(windowsBytes);
    // At least one name must occur with two different values in field 9, as a card reprinted in
    // another edition does.
    EXPECT_TRUE(std::any_of(editionsOfName.begin(), editionsOfName.end(),
                            [](const auto& entry) { return entry.second.size() > 1; }));

    // Both line ends occur.
    EXPECT_NE(readWholeFile(folder.path() / "Generated 002.tsp").find("\r\n"), std::string::npos);
    EXPECT_EQ(readWholeFile(folder.path() / "Generated 001.tsp").find('\r'), std::string::npos);
}

}  // namespace
}  // namespace tessar
