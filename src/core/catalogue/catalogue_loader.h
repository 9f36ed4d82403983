#pragma once
// Which files of a folder are spoiler files and edition bitmaps, in which order they are read,
// and how the whole catalogue is loaded from them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/card.h"
#include "core/catalogue/spoiler_reader.h"
#include "core/user_error.h"

namespace tessar {

// A failure that ended loading; its text names the file and says what is wrong.
class LoadError : public UserError {
public:
    using UserError::UserError;
};

// The edition icon list. Decoding bitmaps is the toolkit's business, so the loader hands the
// file over and gets back the index of the icon it became.
class EditionIcons {
public:
    virtual ~EditionIcons() = default;
    // Appends the bitmap as one icon and returns its index; throws std::exception whose text
    // says what is wrong with the file.
    virtual int addEditionBitmap(const std::filesystem::path& file) = 0;
};

// Sort key of a file name: ASCII letters folded to upper case, then byte order.
bool fileNameLess(const std::string& a, const std::string& b);

// Every regular file of the folder whose name ends in the suffix in any letter case, sorted;
// none when the folder cannot be listed.
std::vector<std::filesystem::path> filesWithSuffix(const std::filesystem::path& folder,
                                                   std::string_view suffix);

// The entries of a folder whose names end in a suffix, each list sorted.
struct SuffixEntries {
    std::vector<std::filesystem::path> files;
    // Entries that are not regular files: FIFOs, folders, links to nothing.
    std::vector<std::filesystem::path> others;
};

// Lists the folder as filesWithSuffix does, keeping the other entries apart. A folder that does
// not exist has no entries; one that cannot be listed throws LoadError naming it.
SuffixEntries entriesWithSuffix(const std::filesystem::path& folder, std::string_view suffix);

// True for a name the loader reads as a spoiler file: ending in ".tsp" in any letter case.
bool isSpoilerFileName(const std::filesystem::path& file);

// The edition of a spoiler file: its name less the last four characters.
std::string editionOf(const std::filesystem::path& spoilerFile);

// The bitmap edition + ".bmp" (any case) among the folder's bitmaps, if there is one.
std::optional<std::filesystem::path> findEditionBitmap(
    const std::vector<std::filesystem::path>& bitmaps, const std::string& edition);

struct LoadCallbacks {
    // Called with each file's name before the file is read.
    std::function<void(const std::string& fileName)> fileStarting;
    // Called after each file is read with the line each of its records starts at (one record
    // for each card, in order) and the encoding its text was read in.
    std::function<void(std::vector<std::size_t> recordLines, TextEncoding encoding)> fileRead;
    // Called once, before the first file, with the "*.tsp" entries that are not regular files
    // and are skipped; not called when there are none.
    std::function<void(const std::vector<std::filesystem::path>& entries)> entriesSkipped;
};

// Reads every spoiler file of the folder into `cards`. An error (a folder that cannot be
// listed, too) ends loading with a LoadError; `cards` still receives the cards read up to then.
void loadCatalogue(const std::filesystem::path& folder, CardList& cards, EditionIcons& icons,
                   const LoadCallbacks& callbacks = {});
// The same into `lv1`, copied into `lidef` afterwards (also after an error).
void loadCatalogue(const std::filesystem::path& folder, CardList& lv1, CardList& lidef,
                   EditionIcons& icons, const LoadCallbacks& callbacks = {});

// No real spoiler file comes near this; a larger one is refused rather than read.
inline constexpr std::uintmax_t kMaxSpoilerBytes = std::uintmax_t{1} << 30;

// The whole content of a regular file; throws LoadError naming it when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

}  // namespace tessar
