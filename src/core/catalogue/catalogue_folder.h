#pragma once
// Which folder the catalogue is read from. A portable copy keeps its spoiler files beside the
// program; an installed program finds them in the user's or the system's data folders.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/user_text.h"

namespace tessar {

// What the choice depends on, as the process has it. Empty texts stand for unset variables.
struct CatalogueEnvironment {
    std::optional<std::filesystem::path> programFolder;  // the folder of the running program
    std::optional<std::filesystem::path> givenFolder;    // named on the command line
    std::string home;                                    // $HOME
    std::string dataHome;                                // $XDG_DATA_HOME
    std::string dataDirs;                                // $XDG_DATA_DIRS
};

struct CatalogueFolder {
    // The folder in use: read for spoiler files, and where the marker file "1.1" is looked for.
    std::filesystem::path folder;
    // The program's own folder holds the spoiler files.
    bool portable = false;
    // `folder` holds spoiler files.
    bool found = false;
    // Every folder looked at, in order.
    std::vector<std::filesystem::path> searched;
    // Where the user puts spoiler files of their own.
    std::filesystem::path userFolder;
};

// The running program's file, as the file system names it (bytes, not decoded); empty when
// the system does not say.
std::filesystem::path runningProgramFile();

// The environment of this process: its program folder and its variables.
CatalogueEnvironment processEnvironment(std::optional<std::filesystem::path> givenFolder);

// True when the folder holds at least one spoiler file.
using SpoilerFolderTest = std::function<bool(const std::filesystem::path&)>;

// A folder named on the command line is used as it is. Otherwise the program's folder when it
// holds spoiler files; else the first that does of $XDG_DATA_HOME/tessar-reader/spoilers and
// tessar-reader/spoilers under each folder of $XDG_DATA_DIRS (with the standard defaults
// ~/.local/share and /usr/local/share:/usr/share; relative entries are ignored). When none
// does, the user's folder is the one in use.
CatalogueFolder chooseCatalogueFolder(const CatalogueEnvironment& environment,
                                      const SpoilerFolderTest& holdsSpoilerFiles);

// The test against the file system: a file ending in ".tsp", in any letter case.
bool holdsSpoilerFiles(const std::filesystem::path& folder);

// The one report of a start without any spoiler file: the folders looked at and where to put
// spoiler files.
UserMessage noSpoilerFilesMessage(const CatalogueFolder& choice);

}  // namespace tessar
