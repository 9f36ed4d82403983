/*
 * Decides which folder the spoiler files are read from and words the report for when there are
 * none. processEnvironment gathers the program's location and the variables into a plain struct,
 * and chooseCatalogueFolder works from that struct and a test passed in, so the choice itself
 * reads no process state. The resulting CatalogueFolder carries the list of folders tried and the
 * user's folder on to noSpoilerFilesMessage.
 */
#include "core/catalogue/catalogue_folder.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "core/catalogue/catalogue_loader.h"

namespace tessar {

namespace {

const std::filesystem::path kSpoilersBelowData =
    std::filesystem::path("tessar-reader") / "spoilers";

// The user's data folder: $XDG_DATA_HOME when it is absolute, else ~/.local/share.
std::optional<std::filesystem::path> userDataFolder(const CatalogueEnvironment& environment) {
    // An unset variable arrives as an empty text, and an empty path is not absolute, so unset,
    // empty and relative values all fall through to the next choice.
    const std::filesystem::path dataHome(environment.dataHome);
    if (dataHome.is_absolute()) return dataHome;
    const std::filesystem::path home(environment.home);
    if (home.is_absolute()) return home / ".local" / "share";
    return std::nullopt;
}

// The absolute entries of $XDG_DATA_DIRS, or the standard list when there are none.
std::vector<std::filesystem::path> systemDataFolders(const std::string& dataDirs) {
    std::vector<std::filesystem::path> folders;
    std::string_view rest = dataDirs;
    // With "/a::rel:/b" the entries are "/a", "", "rel" and "/b"; only "/a" and "/b" are kept. At
    // the last entry `colon` is npos, so substr takes all that is left and `rest` becomes empty,
    // which ends the loop.
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::filesystem::path entry(rest.substr(0, colon));
        if (entry.is_absolute()) folders.push_back(entry);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    if (folders.empty()) folders = {"/usr/local/share", "/usr/share"};
    return folders;
}

}  // namespace

CatalogueFolder chooseCatalogueFolder(const CatalogueEnvironment& environment,
                                      const SpoilerFolderTest& holdsSpoilerFiles) {
    CatalogueFolder choice;
    // Records the folder before testing it, so that `searched` also names the folders that failed.
    const auto use = [&](const std::filesystem::path& folder) {
        choice.searched.push_back(folder);
        if (!holdsSpoilerFiles(folder)) return false;
        choice.folder = folder;
        choice.found = true;
        return true;
    };

    if (environment.givenFolder) {
        choice.userFolder = *environment.givenFolder;
        // A given folder is final: without spoiler files it is still the one in use, with `found`
        // left false, and no other folder is tried.
        if (!use(*environment.givenFolder)) choice.folder = *environment.givenFolder;
        return choice;
    }

    // Settled before any folder is tested, so that `userFolder` is filled in on the portable
    // return too.
    const std::optional<std::filesystem::path> userData = userDataFolder(environment);
    if (userData) {
        choice.userFolder = *userData / kSpoilersBelowData;
    } else if (environment.programFolder) {
        choice.userFolder = *environment.programFolder;
    }

    if (environment.programFolder && use(*environment.programFolder)) {
        choice.portable = true;
        return choice;
    }
    // Without a user data folder, `userFolder` is the program's folder, which was already tested
    // above; checking `userData` avoids testing and listing it twice.
    if (userData && use(choice.userFolder)) return choice;
    for (const auto& data : systemDataFolders(environment.dataDirs))
        if (use(data / kSpoilersBelowData)) return choice;
    choice.folder = choice.userFolder;
    return choice;
}

bool holdsSpoilerFiles(const std::filesystem::path& folder) {
    // filesWithSuffix returns nothing when the listing fails, so a missing or unreadable folder
    // counts as one without spoiler files.
    return !filesWithSuffix(folder, ".tsp").empty();
}

std::filesystem::path runningProgramFile() {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program;
}

CatalogueEnvironment processEnvironment(std::optional<std::filesystem::path> givenFolder) {
    const auto variable = [](const char* name) {
        // getenv gives null for an unset variable, from which a std::string must not be built.
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    CatalogueEnvironment environment;
    const std::filesystem::path program = runningProgramFile();
    if (program.is_absolute()) environment.programFolder = program.parent_path();
    environment.givenFolder = std::move(givenFolder);
    environment.home = variable("HOME");
    environment.dataHome = variable("XDG_DATA_HOME");
    environment.dataDirs = variable("XDG_DATA_DIRS");
    return environment;
}

UserMessage noSpoilerFilesMessage(const CatalogueFolder& choice) {
    std::string searched;
    // Each folder ends its own line, so the text that follows %1 in the longer message starts on a
    // new one.
    for (const auto& folder : choice.searched) searched += "    " + folder.native() + "\n";
    // Empty when neither a user data folder nor a program folder is known; there is then no place
    // to recommend.
    if (choice.userFolder.empty())
        return {userText("core", "No spoiler files (*.tsp) were found. Looked in:\n%1"),
                {MessagePart::fileName(std::move(searched))}};
    return {userText("core",
                     "No spoiler files (*.tsp) were found. Looked in:\n%1Put spoiler files, with "
                     "their edition bitmaps (*.bmp), in %2 and start the program again."),
            {MessagePart::fileName(std::move(searched)),
             MessagePart::fileName(choice.userFolder.native())}};
}

}  // namespace tessar
