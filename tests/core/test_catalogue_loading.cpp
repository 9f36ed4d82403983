// The catalogue loaded on a thread of its own leaves what loading on the calling thread leaves:
// the same cards, edition icons, skipped entries and error; the file names reach the waiting
// thread in the order of the files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/catalogue/catalogue_loader.h"
#include "core/catalogue/catalogue_loading.h"
#include "core/catalogue/edition_bitmap.h"
#include "temp_folder.h"

namespace tessar {
namespace {

using testing::ElementsAre;

// The icon list as the window makes it: every bitmap decoded.
class DecodedIcons : public EditionIcons {
public:
    // The bitmap is decoded before the list grows, so one that throws leaves no entry behind and
    // the indices given out earlier still hold.
    int addEditionBitmap(const std::filesystem::path& file) override {
        pictures.push_back(readEditionBitmap(file, kEditionIconSize));
        return static_cast<int>(pictures.size()) - 1;
    }
    // The position in this list is the icon index that the cards carry.
    std::vector<PixelGrid> pictures;
};

// "name / edition / icon" of every card.
std::vector<std::string> summary(const CardList& cards) {
    // A card cut short by the end of its file may have no edition field, and then shows an empty
    // text there.
    std::vector<std::string> out;
    for (const auto& card : cards)
        out.push_back(std::string(card->name()) + " / " + std::string(card->fieldOrEmpty(9)) +
                      " / " + std::to_string(card->editionIcon()));
    return out;
}

// An exception_ptr can be read only by throwing it again. No failure gives an empty text, just as
// `error` stays empty in the test when loading succeeds, so the two can be compared directly.
std::string failureText(const std::exception_ptr& failure) {
    if (!failure) return {};
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    }
}

struct LoadingCase {
    const char* name;
    // Fills the folder under `root` and returns the folder to load.
    std::function<std::filesystem::path(const TempFolder& root)> make;
    std::vector<std::string> cards;  // what both ways of loading give, as summary() writes it
    // Says only whether an error is expected. Its wording is checked by comparing the two ways of
    // loading with each other.
    bool fails;
};

class CatalogueLoadingCase : public testing::TestWithParam<LoadingCase> {};

// Loads one folder twice, first on this thread as the reference and then through CatalogueLoading.
// The reference is held against the row and the second result against the reference, so a change
// that alters both ways alike still fails.
TEST_P(CatalogueLoadingCase, LeavesWhatLoadingHereLeaves) {
    TempFolder root;
    const std::filesystem::path folder = GetParam().make(root);

    CardList lv1;
    CardList lidef;
    DecodedIcons icons;
    std::vector<std::filesystem::path> skipped;
    LoadCallbacks callbacks;
    // The callback for starting files stays unset here, as the names are checked only for the
    // loading on its own thread.
    callbacks.entriesSkipped = [&](const std::vector<std::filesystem::path>& entries) {
        skipped = entries;
    };
    std::string error;
    // The lists are declared outside the try block because the cards read before an error are
    // compared too.
    try {
        loadCatalogue(folder, lv1, lidef, icons, callbacks);
    } catch (const LoadError& e) {
        error = e.what();
    }

    // The folder has not changed since the first load, so a difference in the results comes from
    // the way of loading.
    CatalogueLoading loading(folder);
    std::vector<std::string> told;
    const std::thread::id waiting = std::this_thread::get_id();
    const CatalogueLoading::Outcome outcome = loading.finish([&](const std::string& fileName) {
        // The names must arrive on the thread that called finish(). That is also why `told` can be
        // filled without a lock.
        EXPECT_EQ(std::this_thread::get_id(), waiting);
        told.push_back(fileName);
    });

    EXPECT_EQ(summary(lv1), GetParam().cards);
    EXPECT_EQ(error.empty(), !GetParam().fails) << error;
    EXPECT_EQ(summary(outcome.lv1), summary(lv1));
    EXPECT_EQ(summary(outcome.lidef), summary(lidef));
    // A failure comes back inside the outcome and is not thrown by finish(), so the cards loaded
    // before it can still be reached.
    EXPECT_EQ(failureText(outcome.failure), error);
    EXPECT_EQ(outcome.skipped, skipped);
    // Ends the test on a mismatch, since the loop below indexes both lists by the same number.
    ASSERT_EQ(outcome.icons.size(), icons.pictures.size());
    for (std::size_t i = 0; i < icons.pictures.size(); ++i) {
        // The width is compared as well because the same run of pixels could be cut into rows of
        // another length.
        EXPECT_EQ(outcome.icons[i].width, icons.pictures[i].width);
        EXPECT_EQ(outcome.icons[i].pixels, icons.pictures[i].pixels);
    }
    // Names the waiting thread was too busy for are left out; the others keep their order.
    std::vector<std::string> files;
    for (const auto& file : filesWithSuffix(folder, ".tsp")) files.push_back(file.filename());
    // std::includes needs both ranges sorted by the same comparison, and here that is the position
    // in `files`. With files A, B, C the names A, C pass, while C, A fail: once C is matched,
    // nothing is left in which to find A.
    EXPECT_TRUE(std::includes(files.begin(), files.end(), told.begin(), told.end(),
                              [&](const std::string& a, const std::string& b) {
                                  // A name that is not among the files ranks after all of them, so
                                  // it is not found and the check fails.
                                  return std::find(files.begin(), files.end(), a) <
                                         std::find(files.begin(), files.end(), b);
                              }))
        << testing::PrintToString(told);
}

// A folder that is missing or has no spoiler files gives no cards and no error, while one that
// cannot be listed gives an error. The rows keep these apart.
INSTANTIATE_TEST_SUITE_P(
    Folders, CatalogueLoadingCase,
    testing::Values(LoadingCase{"EditionsWithAndWithoutBitmaps",
                                [](const TempFolder& root) {
                                    // A has the only bitmap, so its cards get icon 0, and those of
                                    // B get -1.
                                    root.copyFixture("two_cards.tsp", "A.tsp");
                                    root.copyFixture("bitmaps/rle8_16x16.bmp", "A.bmp");
                                    root.copyFixture("two_cards.tsp", "B.tsp");
                                    return root.path();
                                },
                                {"Stone Warden / A / 0", "Quick Spark / A / 0",
                                 "Stone Warden / B / -1", "Quick Spark / B / -1"},
                                false},
                    // A damaged bitmap ends loading: the cards read before it stay.
                    LoadingCase{"DamagedBitmap",
                                [](const TempFolder& root) {
                                    root.copyFixture("two_cards.tsp", "A.tsp");
                                    root.copyFixture("two_cards.tsp", "B.tsp");
                                    root.copyFixture("bitmaps/truncated_24bit.bmp", "B.bmp");
                                    // C could be loaded by itself. Its absence from the expected
                                    // cards shows that loading stopped at B, whose own cards are
                                    // left out as well.
                                    root.copyFixture("two_cards.tsp", "C.tsp");
                                    return root.path();
                                },
                                {"Stone Warden / A / -1", "Quick Spark / A / -1"},
                                true},
                    LoadingCase{"EntriesThatAreNoFiles",
                                [](const TempFolder& root) {
                                    root.copyFixture("two_cards.tsp", "A.tsp");
                                    // The directory has the suffix of a spoiler file but is no
                                    // file. It must not end loading, and both ways must report the
                                    // same skipped entries.
                                    std::filesystem::create_directory(root.path() / "dir.tsp");
                                    return root.path();
                                },
                                {"Stone Warden / A / -1", "Quick Spark / A / -1"},
                                false},
                    LoadingCase{"FolderThatCannotBeListed",
                                [](const TempFolder& root) {
                                    // A path that leads through a regular file cannot be listed by
                                    // any user, so this row needs no change of permissions.
                                    root.write("notes.txt", "a file");
                                    return root.path() / "notes.txt" / "spoilers";
                                },
                                {},
                                true},
                    LoadingCase{"NoSpoilerFiles",
                                [](const TempFolder& root) { return root.path(); },
                                {},
                                false},
                    LoadingCase{"MissingFolder",
                                [](const TempFolder& root) { return root.path() / "missing"; },
                                {},
                                false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A window that fails before it waits for its catalogue still ends the loading thread.
TEST(CatalogueLoading, ALoadingNobodyWaitsForEndsWithItsOwner) {
    TempFolder root;
    // Gives the loading a file to read, so that there is work to end when its owner goes away at
    // once.
    root.copyFixture("two_cards.tsp", "A.tsp");
    { const CatalogueLoading loading(root.path()); }
    // A second loading of the same folder must still give all the cards after the first was
    // dropped without finish().
    CatalogueLoading again(root.path());
    // The outcome is a temporary that lives until the end of this statement. That is long enough,
    // as summary() copies the texts into strings of its own.
    EXPECT_THAT(summary(again.finish([](const std::string&) {}).lv1),
                ElementsAre("Stone Warden / A / -1", "Quick Spark / A / -1"));
}

}  // namespace
}  // namespace tessar
