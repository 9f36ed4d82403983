#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/catalogue/catalogue_loader.h"
#include "support/on_one_cpu.h"
#include "temp_folder.h"
#include "unlistable_folder.h"

namespace tessar {
namespace {

using test::PrintTo;
using testing::ElementsAre;
using testing::HasSubstr;

// Stands in for the toolkit's icon list: remembers the bitmaps it was given and can refuse one.
class FakeIcons : public EditionIcons {
public:
    int addEditionBitmap(const std::filesystem::path& file) override {
        const std::string name = file.filename().string();
        if (name == refuse) throw std::runtime_error("the bitmap is 8 by 8 pixels");
        files.push_back(name);
        return static_cast<int>(files.size()) - 1;
    }
    std::vector<std::string> files;
    std::string refuse;
};

struct Loaded {
    CardList lv1;
    CardList lidef;
    FakeIcons icons;
    std::vector<std::string> started;
    std::vector<std::string> skipped;
    std::string error;
};

// Loads the folder, recording the progress reports and the error text, if any.
void load(const std::filesystem::path& folder, Loaded& result,
          const std::function<void(const std::string&)>& onStart = {}) {
    LoadCallbacks callbacks;
    callbacks.fileStarting = [&](const std::string& name) {
        result.started.push_back(name);
        if (onStart) onStart(name);
    };
    callbacks.entriesSkipped = [&](const std::vector<std::filesystem::path>& entries) {
        for (const auto& entry : entries) result.skipped.push_back(entry.filename().string());
    };
    try {
        loadCatalogue(folder, result.lv1, result.lidef, result.icons, callbacks);
    } catch (const LoadError& e) {
        result.error = e.what();
    }
}

// "name / edition field / icon" of every card, for compact comparisons.
std::vector<std::string> summary(const CardList& cards) {
    std::vector<std::string> out;
    for (const auto& card : cards) {
        out.push_back(std::string(card->name()) + " / " + std::string(card->fieldOrEmpty(9)) +
                      " / " + std::to_string(card->editionIcon()));
    }
    return out;
}

TEST(FileNameLess, FoldsAsciiLettersToUpperThenComparesBytes) {
    // Each pair is in order: the first name sorts before the second.
    const std::pair<std::string, std::string> ordered[] = {
        {"A.tsp", "a.tsp"},                // equal when folded: byte order decides
        {"a.tsp", "B.tsp"},                // letters compare without case
        {"B.tsp", "_x.tsp"},               // '_' lies above the capitals
        {"Alpha 10.tsp", "Alpha 2.tsp"},   // no natural number order
        {"Ember Coast.tsp", "Ember.tsp"},  // a blank sorts before the dot
        {"z.tsp", "\xE9t\xE9.tsp"},        // bytes compare unsigned
    };
    for (const auto& [first, second] : ordered) {
        EXPECT_TRUE(fileNameLess(first, second)) << first << " < " << second;
        EXPECT_FALSE(fileNameLess(second, first)) << second << " < " << first;
    }
    EXPECT_FALSE(fileNameLess("a.tsp", "a.tsp"));
}

TEST(EditionOf, IsTheFileNameLessItsLastFourCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"Northlands.tsp", "Northlands"},
        {"Ember Coast.TSP", "Ember Coast"},
        {"a.b.tsp", "a.b"},
        {".tsp", ""},
        {"x.Tsp", "x"},
    };
    for (const auto& [file, edition] : cases)
        EXPECT_EQ(editionOf(std::filesystem::path("/some/folder") / file), edition) << file;
}

TEST(LoadCatalogue, EmptyFolderGivesEmptyLists) {
    TempFolder folder;
    folder.write("readme.txt", "no spoilers");
    Loaded result;
    load(folder.path(), result);
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.lv1.empty());
    EXPECT_TRUE(result.lidef.empty());
    EXPECT_TRUE(result.icons.files.empty());
    EXPECT_TRUE(result.started.empty());
}

TEST(LoadCatalogue, ReadsRegularTspFilesInAnyCaseInSortedOrder) {
    TempFolder folder;
    for (const char* name : {"b.tsp", "_x.TSP", "a.Tsp", "A.tsp"})
        folder.copyFixture("two_cards.tsp", name);
    for (const char* name : {"c.tsp.bak", "d.txt", "tsp", "e.ts"})
        folder.copyFixture("two_cards.tsp", name);
    std::filesystem::create_directory(folder.path() / "dir.tsp");
    std::filesystem::create_symlink(folder.path() / "missing", folder.path() / "dangling.tsp");
    ASSERT_EQ(::mkfifo((folder.path() / "fifo.TSP").c_str(), 0644), 0);

    Loaded result;
    load(folder.path(), result);
    EXPECT_EQ(result.error, "");
    EXPECT_THAT(result.started, ElementsAre("A.tsp", "a.Tsp", "b.tsp", "_x.TSP"));
    // The entries that are not files are named, and skipped without being opened.
    EXPECT_THAT(result.skipped, ElementsAre("dangling.tsp", "dir.tsp", "fifo.TSP"));
    EXPECT_THAT(
        summary(result.lv1),
        ElementsAre("Stone Warden / A / -1", "Quick Spark / A / -1", "Stone Warden / a / -1",
                    "Quick Spark / a / -1", "Stone Warden / b / -1", "Quick Spark / b / -1",
                    "Stone Warden / _x / -1", "Quick Spark / _x / -1"));
    EXPECT_EQ(summary(result.lidef), summary(result.lv1));
}

struct UnlistableCase {
    const char* name;
    // Makes the folder under `root` and returns it; `unlistable` keeps it so while it lives.
    std::function<std::filesystem::path(const TempFolder& root,
                                        std::optional<test::UnlistableFolder>& unlistable)>
        make;
    std::string reason;
};

class LoadUnlistableFolder : public testing::TestWithParam<UnlistableCase> {};

// Loading ends with an error naming the folder, instead of an empty catalogue said to be well.
TEST_P(LoadUnlistableFolder, EndsLoadingNamingTheFolder) {
    TempFolder root;
    // Open to all, so that only the folder itself stands in the way.
    ::chmod(root.path().c_str(), 0755);
    std::optional<test::UnlistableFolder> unlistable;
    const std::filesystem::path folder = GetParam().make(root, unlistable);
    Loaded result;
    {
        const test::UnprivilegedFiles asNobody;
        load(folder, result);
    }
    EXPECT_EQ(result.error,
              "Cannot list the folder \"" + folder.string() + "\": " + GetParam().reason);
    EXPECT_TRUE(result.started.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadUnlistableFolder,
    testing::Values(
        UnlistableCase{"NoPermission",
                       [](const TempFolder& root, std::optional<test::UnlistableFolder>& keep) {
                           keep.emplace(root.path() / "spoilers");
                           return keep->path();
                       },
                       std::strerror(EACCES)},
        UnlistableCase{"FileInThePath",
                       [](const TempFolder& root, std::optional<test::UnlistableFolder>&) {
                           root.write("notes.txt", "a file");
                           return root.path() / "notes.txt" / "spoilers";
                       },
                       std::strerror(ENOTDIR)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A folder that is not there is an empty catalogue: the caller reports it in its own words.
TEST(LoadCatalogue, MissingFolderGivesEmptyListsWithoutAnError) {
    TempFolder root;
    Loaded result;
    load(root.path() / "missing", result);
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.lv1.empty());
}

// The edition comes from the file name, decoded as the file system has it, into card text.
TEST(LoadCatalogue, EditionOfAFileNameIsItsCardText) {
    TempFolder folder;
    folder.copyFixture("two_cards.tsp", "\xC3\x8Ele Noire.tsp");  // UTF-8
    folder.copyFixture("two_cards.tsp",
                       "\xC9"
                       "dition.tsp");                             // not UTF-8: Windows-1252
    folder.copyFixture("two_cards.tsp", "\xD0\xBA\xD0\xBE.tsp");  // beyond Windows-1252
    Loaded result;
    load(folder.path(), result);
    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.lv1.count(), 6u);
    EXPECT_EQ(result.lv1.at(0).field(9), "Île Noire");
    EXPECT_EQ(result.lv1.at(2).field(9), "Édition");
    EXPECT_EQ(result.lv1.at(4).field(9), "ко");
}

TEST(LoadCatalogue, IconIndicesCountOnlyEditionsWithBitmaps) {
    TempFolder folder;
    folder.copyFixture("two_cards.tsp", "A.tsp");   // no bitmap
    folder.copyFixture("no_records.tsp", "B.tsp");  // a bitmap but no cards
    folder.write("b.BMP", "bitmap B");
    folder.copyFixture("two_cards.tsp", "C.tsp");
    folder.write("C.bmp", "bitmap C");
    folder.copyFixture("two_cards.tsp", "D.tsp");  // only a look-alike
    folder.write("D.bmp.txt", "not a bitmap");
    folder.write("E.bmp", "bitmap of an edition that has no spoiler file");

    Loaded result;
    load(folder.path(), result);
    EXPECT_EQ(result.error, "");
    EXPECT_THAT(result.icons.files, ElementsAre("b.BMP", "C.bmp"));
    EXPECT_THAT(summary(result.lv1), ElementsAre("Stone Warden / A / -1", "Quick Spark / A / -1",
                                                 "Stone Warden / C / 1", "Quick Spark / C / 1",
                                                 "Stone Warden / D / -1", "Quick Spark / D / -1"));
}

TEST(LoadCatalogue, BitmapFailureEndsLoadingNamingTheFile) {
    TempFolder folder;
    folder.copyFixture("two_cards.tsp", "A.tsp");
    folder.copyFixture("two_cards.tsp", "B.tsp");
    folder.write("B.bmp", "tiny");
    folder.copyFixture("two_cards.tsp", "C.tsp");

    Loaded result;
    result.icons.refuse = "B.bmp";
    load(folder.path(), result);
    EXPECT_THAT(result.error, HasSubstr("\"B.bmp\""));
    EXPECT_THAT(result.error, HasSubstr("the bitmap is 8 by 8 pixels"));
    EXPECT_THAT(result.started, ElementsAre("A.tsp", "B.tsp"));
    EXPECT_THAT(summary(result.lv1), ElementsAre("Stone Warden / A / -1", "Quick Spark / A / -1"));
    EXPECT_EQ(summary(result.lidef), summary(result.lv1));
}

// A spoiler file removed or turned into something that cannot be loaded just before its turn.
struct HostileFileCase {
    const char* label;
    void (*make)(const std::filesystem::path& file);
    const char* reason;
};

class LoadHostileFile : public testing::TestWithParam<HostileFileCase> {};

// With several CPUs the files are read ahead on threads and the loader reads a file itself only
// after a failure there; on one CPU it reads every file itself. Either way the same comes out.
TEST_P(LoadHostileFile, EndsLoadingNamingTheFileAndKeepsTheCardsBefore) {
    const auto& c = GetParam();
    for (const bool oneCpu : {false, true}) {
        SCOPED_TRACE(oneCpu ? "one CPU" : "all CPUs");
        TempFolder folder;
        folder.copyFixture("two_cards.tsp", "A.tsp");
        folder.copyFixture("two_cards.tsp", "B.tsp");
        folder.copyFixture("two_cards.tsp", "C.tsp");

        Loaded result;
        {
            std::optional<test::OnOneCpu> one;
            if (oneCpu) one.emplace();
            load(folder.path(), result, [&](const std::string& name) {
                if (name == "B.tsp") c.make(folder.path() / name);
            });
        }
        EXPECT_THAT(result.error, HasSubstr("\"B.tsp\""));
        EXPECT_THAT(result.error, HasSubstr(c.reason));
        EXPECT_THAT(result.started, ElementsAre("A.tsp", "B.tsp"));
        EXPECT_THAT(summary(result.lidef),
                    ElementsAre("Stone Warden / A / -1", "Quick Spark / A / -1"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadHostileFile,
    testing::Values(
        // The file vanishes between the listing and its reading, as on a folder being changed.
        HostileFileCase{"RemovedBeforeItsTurn",
                        [](const std::filesystem::path& file) { std::filesystem::remove(file); },
                        "No such file or directory"},
        // Opening a FIFO for reading would wait for a writer that never comes.
        HostileFileCase{"SwappedForFifo",
                        [](const std::filesystem::path& file) {
                            std::filesystem::remove(file);
                            if (::mkfifo(file.c_str(), 0600) != 0)
                                throw std::runtime_error("mkfifo");
                        },
                        "Not a regular file"},
        // A sparse file of 100 GB takes no room on the disk but could never be held in memory.
        HostileFileCase{"HundredGigabytesSparse",
                        [](const std::filesystem::path& file) {
                            std::filesystem::resize_file(file, std::uintmax_t{100} << 30);
                        },
                        "File too large"}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(LoadCatalogue, FileEndingInsideRecordKeepsTheUnfinishedCard) {
    TempFolder folder;
    folder.copyFixture("ends_inside_record.tsp", "A.tsp");
    folder.copyFixture("two_cards.tsp", "B.tsp");

    Loaded result;
    load(folder.path(), result);
    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.lv1.count(), 4u);
    EXPECT_EQ(result.lv1.at(0).fieldCount(), 10u);
    EXPECT_EQ(result.lv1.at(0).field(9), "A");
    const Card& unfinished = result.lv1.at(1);
    EXPECT_EQ(unfinished.name(), "Glacier Titan");
    ASSERT_EQ(unfinished.fieldCount(), 4u);
    EXPECT_EQ(unfinished.field(3), "6/6");
    // The next file starts afresh.
    EXPECT_THAT(summary(result.lv1), ElementsAre("Frost Herald / A / -1", "Glacier Titan /  / -1",
                                                 "Stone Warden / B / -1", "Quick Spark / B / -1"));
}

const Card* findCard(const CardList& cards, std::string_view name, std::string_view edition) {
    for (const auto& card : cards)
        if (card->name() == name && card->fieldOrEmpty(9) == edition) return card;
    return nullptr;
}

TEST(LoadCatalogue, SampleSpoilersLoadWellFormed) {
    Loaded result;
    load(TESSAR_SAMPLES, result);
    EXPECT_EQ(result.error, "");
    EXPECT_THAT(result.started, ElementsAre("Ember Coast.tsp", "Northlands.tsp", "Tidewater.tsp"));
    EXPECT_THAT(result.icons.files, ElementsAre("Northlands.bmp", "Tidewater.bmp"));
    ASSERT_EQ(result.lv1.count(), 42u);
    for (const auto& card : result.lv1) {
        EXPECT_EQ(card->fieldCount(), Card::kWellFormedFields) << card->name();
        const int icon = card->field(9) == "Northlands"  ? 0
                         : card->field(9) == "Tidewater" ? 1
                                                         : -1;
        EXPECT_EQ(card->editionIcon(), icon) << card->name();
    }
    EXPECT_EQ(summary(result.lidef), summary(result.lv1));

    // CR LF file: nothing of the line ends stays; multi-line texts join with a single CR.
    const Card* drake = findCard(result.lv1, "Ember Drake", "Ember Coast");
    ASSERT_NE(drake, nullptr);
    EXPECT_EQ(drake->field(4), "Flying\rR: Ember Drake gets +1/+0 until end of turn.");
    EXPECT_EQ(drake->field(8), "2/14");
    // Windows-1252 texts keep every character.
    const Card* grip = findCard(result.lv1, "Winter’s Grip", "Northlands");
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->field(4), "Destroy target tapped creature. It can’t be regenerated.");
    EXPECT_EQ(grip->fileEncoding(), TextEncoding::Windows1252);
    // Reprints: one card per edition.
    EXPECT_NE(findCard(result.lv1, "Stone Warden", "Northlands"), nullptr);
    EXPECT_NE(findCard(result.lv1, "Stone Warden", "Tidewater"), nullptr);
}

// A UTF-8 spoiler file keeps every character, those outside Windows-1252 too, with or without
// a byte-order mark; beside it a Windows-1252 file reads as it always has.
TEST(LoadCatalogue, Utf8FileKeepsEveryCharacter) {
    TempFolder folder;
    const std::string utf8 =
        readWholeFile(std::filesystem::path(TESSAR_TEST_DATA) / "utf8" / "Frostmark.tsp");
    folder.write("Frostmark.tsp", utf8);
    folder.write("Marked.tsp", "\xEF\xBB\xBF" + utf8);
    folder.copyFixture("two_cards.tsp", "Plain.tsp");
    Loaded result;
    load(folder.path(), result);
    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.lv1.count(), 10u);
    for (const std::size_t first : {0u, 4u}) {
        const Card& warden = result.lv1.at(first);
        EXPECT_EQ(warden.name(), "Страж Камня");
        EXPECT_EQ(warden.fieldCount(), Card::kWellFormedFields);
        EXPECT_EQ(warden.field(4), "Trample\rСтраж Камня gets +1/+1 while you control a forest.");
        EXPECT_EQ(warden.field(5), "“Камень помнит.”");
        EXPECT_EQ(warden.field(6), "Renée Caron");
        EXPECT_EQ(warden.fileEncoding(), TextEncoding::Utf8);
        EXPECT_EQ(result.lv1.at(first + 1).name(), "Winter’s Grip");
        EXPECT_EQ(result.lv1.at(first + 2).field(2), "Summon Σprite — Ωmen");
        EXPECT_EQ(result.lv1.at(first + 3).name(), "龍の巣");
    }
    EXPECT_EQ(result.lv1.at(8).name(), "Stone Warden");
    EXPECT_EQ(result.lv1.at(8).fileEncoding(), TextEncoding::Windows1252);
}

TEST(SampleBitmaps, AreSixteenBySixteenTwentyFourBitWindowsBitmaps) {
    for (const char* name : {"Northlands.bmp", "Tidewater.bmp"}) {
        std::ifstream in(std::filesystem::path(TESSAR_SAMPLES) / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_EQ(bytes.size(), 54u + 16 * 16 * 3) << name;
        const auto u32 = [&](std::size_t at) {
            std::uint32_t v = 0;
            for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
            return v;
        };
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(u32(2), bytes.size());
        EXPECT_EQ(u32(18), 16u);                               // width
        EXPECT_EQ(u32(22), 16u);                               // height, bottom-up
        EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);  // bits per pixel
    }
}

}  // namespace
}  // namespace tessar
