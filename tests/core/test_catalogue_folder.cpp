/*
 * Checks which folder is chosen as the catalogue, and what counts as a folder with spoiler files.
 * Each table row hands chooseCatalogueFolder an environment and a predicate that answers from the
 * row's own list instead of the disk, then compares the chosen folder, its two flags and the trail
 * of folders asked. The plain tests after the table run holdsSpoilerFiles on a real temporary
 * folder and check the message built from a choice that found nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/catalogue/catalogue_folder.h"
#include "temp_folder.h"

namespace tessar {
namespace {

using test::PrintTo;

// One row of the table. Rows are filled by position, so a field added or moved here must be added
// or moved in each row below.
struct FolderCase {
    const char* label;
    CatalogueEnvironment environment;
    std::vector<std::string> holding;  // the folders that hold spoiler files
    std::string folder;
    // True just for the program folder found by the search. A folder given outright is not
    // portable, even when the program folder holds spoiler files.
    bool portable;
    // False does not mean that `folder` is empty: the choice still names a folder, the user's own
    // or the given one.
    bool found;
    // The folders asked, in order, ending at the first that holds files. This is what shows that
    // the search stops: with files in both kUser and kSystem, kSystem is missing from the trail.
    std::vector<std::string> searched;
};

class CatalogueFolderTable : public testing::TestWithParam<FolderCase> {};

TEST_P(CatalogueFolderTable, Chooses) {
    const FolderCase& c = GetParam();
    const CatalogueFolder choice =
        chooseCatalogueFolder(c.environment, [&](const std::filesystem::path& folder) {
            // The comparison is of text, so a folder spelled another way, such as "/usr/bin/" for
            // "/usr/bin", would count as holding nothing.
            return std::find(c.holding.begin(), c.holding.end(), folder.string()) !=
                   c.holding.end();
        });
    EXPECT_EQ(choice.folder.string(), c.folder);
    EXPECT_EQ(choice.portable, c.portable);
    EXPECT_EQ(choice.found, c.found);
    std::vector<std::string> searched;
    // Turned into strings so that the trail can be compared with the row.
    for (const auto& folder : choice.searched) searched.push_back(folder.string());
    EXPECT_EQ(searched, c.searched);
}

// The base that most rows start from. The empty data home makes the user folder follow from the
// home folder, and the single data folder keeps the full trail to three entries: /usr/bin, kUser,
// kSystem.
const CatalogueEnvironment kInstalled{"/usr/bin", std::nullopt, "/home/ann", "", "/usr/share"};
const std::string kUser = "/home/ann/.local/share/tessar-reader/spoilers";
const std::string kSystem = "/usr/share/tessar-reader/spoilers";

// Works on a copy, so kInstalled stays the same for the other rows. Both values are replaced
// together, so a row that varies one must repeat the other.
CatalogueEnvironment with(CatalogueEnvironment environment, const std::string& dataHome,
                          const std::string& dataDirs) {
    environment.dataHome = dataHome;
    environment.dataDirs = dataDirs;
    return environment;
}

// The row with "relative:/opt/a:/opt/b:/opt/c" shows how the system folders are walked: the list
// is split at the colons, the relative entry is dropped, /opt/a is asked and holds nothing, /opt/b
// holds files and ends the search, and /opt/c is not asked although it holds files too. The labels
// become test names, so they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueFolderTable,
    testing::Values(
        FolderCase{"ProgramFolderWithSpoilersIsPortable",
                   kInstalled,
                   {"/usr/bin", kUser, kSystem},
                   "/usr/bin",
                   true,
                   true,
                   {"/usr/bin"}},
        FolderCase{"UserFolderBeforeTheSystemOnes",
                   kInstalled,
                   {kUser, kSystem},
                   kUser,
                   false,
                   true,
                   {"/usr/bin", kUser}},
        FolderCase{"SystemFolderOfAnInstalledCopy",
                   kInstalled,
                   {kSystem},
                   kSystem,
                   false,
                   true,
                   {"/usr/bin", kUser, kSystem}},
        FolderCase{"DataHomeWhenSet",
                   with(kInstalled, "/data", "/usr/share"),
                   {"/data/tessar-reader/spoilers", kUser},
                   "/data/tessar-reader/spoilers",
                   false,
                   true,
                   {"/usr/bin", "/data/tessar-reader/spoilers"}},
        FolderCase{"RelativeDataHomeIsIgnored",
                   with(kInstalled, "data", "/usr/share"),
                   {kUser},
                   kUser,
                   false,
                   true,
                   {"/usr/bin", kUser}},
        FolderCase{
            "FirstSystemFolderThatHoldsSpoilers",
            with(kInstalled, "", "relative:/opt/a:/opt/b:/opt/c"),
            {"/opt/b/tessar-reader/spoilers", "/opt/c/tessar-reader/spoilers"},
            "/opt/b/tessar-reader/spoilers",
            false,
            true,
            {"/usr/bin", kUser, "/opt/a/tessar-reader/spoilers", "/opt/b/tessar-reader/spoilers"}},
        FolderCase{"UnsetDataDirsMeansTheStandardOnes",
                   with(kInstalled, "", ""),
                   {kSystem},
                   kSystem,
                   false,
                   true,
                   {"/usr/bin", kUser, "/usr/local/share/tessar-reader/spoilers", kSystem}},
        FolderCase{"NoSpoilersAnywhereUsesTheUserFolder",
                   kInstalled,
                   {},
                   kUser,
                   false,
                   false,
                   {"/usr/bin", kUser, kSystem}},
        FolderCase{"UnknownProgramFolderStartsWithTheUser",
                   CatalogueEnvironment{std::nullopt, std::nullopt, "/home/ann", "", "/usr/share"},
                   {kSystem},
                   kSystem,
                   false,
                   true,
                   {kUser, kSystem}},
        FolderCase{"NoHomeSkipsTheUserFolder",
                   CatalogueEnvironment{"/usr/bin", std::nullopt, "", "", "/usr/share"},
                   {kSystem},
                   kSystem,
                   false,
                   true,
                   {"/usr/bin", kSystem}},
        FolderCase{"GivenFolderIsUsedAlone",
                   CatalogueEnvironment{"/usr/bin", "/srv/cards", "/home/ann", "", "/usr/share"},
                   {"/usr/bin", kUser},
                   "/srv/cards",
                   false,
                   false,
                   {"/srv/cards"}}),
    [](const auto& p) { return std::string(p.param.label); });

// One folder grows step by step, so each expectation tells about the entries added just before it.
TEST(CatalogueFolder, SpoilerFilesAreTsp) {
    TempFolder folder;
    EXPECT_FALSE(holdsSpoilerFiles(folder.path()));
    folder.write("Northlands.bmp", "");
    // Neither a bitmap nor a directory with the right suffix makes this a spoiler folder.
    std::filesystem::create_directory(folder.path() / "Old.tsp");
    EXPECT_FALSE(holdsSpoilerFiles(folder.path()));
    // The suffix counts in capitals too, and a missing folder gives false instead of an exception.
    folder.write("Northlands.TSP", "");
    EXPECT_TRUE(holdsSpoilerFiles(folder.path()));
    EXPECT_FALSE(holdsSpoilerFiles(folder.path() / "missing"));
}

TEST(CatalogueFolder, NoSpoilersMessageNamesTheFoldersAndWhereToPutThem) {
    // With a predicate that refuses each folder, the search runs to its end, so the message lists
    // the whole trail in search order and then names the user folder as the place for the files.
    const CatalogueFolder choice =
        chooseCatalogueFolder(kInstalled, [](const auto&) { return false; });
    EXPECT_EQ(noSpoilerFilesMessage(choice).english(),
              "No spoiler files (*.tsp) were found. Looked in:\n"
              "    /usr/bin\n"
              "    /home/ann/.local/share/tessar-reader/spoilers\n"
              "    /usr/share/tessar-reader/spoilers\n"
              "Put spoiler files, with their edition bitmaps (*.bmp), in "
              "/home/ann/.local/share/tessar-reader/spoilers and start the program again.");
}

}  // namespace
}  // namespace tessar
