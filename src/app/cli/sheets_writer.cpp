/*
 * Passes a sheets request from one program to another through command-line arguments.
 * handToSheetsWriter finds the writer from the running program's place, lays the request out as
 * five strings and replaces the process. readSheetsWriterArguments turns those strings back into a
 * request on the other side. The two must agree on the order and on the spelling of the flags, so
 * a change to one needs the same change to the other.
 */
#include "app/cli/sheets_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli/cli_text.h"
#include "app/cli/commands.h"
#include "core/catalogue/catalogue_folder.h"

namespace tessar {

namespace {

constexpr std::string_view kWriterName = "tessar-cli-sheets";

// The two flags as the writer's last arguments.
constexpr std::string_view kYes = "1";
constexpr std::string_view kNo = "0";

// The order is deck, output, folder, scale, mana symbols; readSheetsWriterArguments reads them by
// position.
std::vector<std::string> sheetsWriterArguments(const SheetsRequest& request) {
    return {request.deck.native(), request.output.native(), request.folder.native(),
            std::string(request.scale ? kYes : kNo), std::string(request.manaSymbols ? kYes : kNo)};
}

// Where the writer lies (see handToSheetsWriter).
std::filesystem::path sheetsWriterFile(const std::filesystem::path& program) {
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path installed =
        folder / TESSAR_LIBEXEC_BELOW_BIN / "tessar-reader" / kWriterName;
    std::error_code ec;
    // A missing or unreadable installed file counts as not found, and the path beside the program
    // is returned without a check; execv reports it if nothing is there.
    return std::filesystem::is_regular_file(installed, ec) ? installed : folder / kWriterName;
}

}  // namespace

int handToSheetsWriter(const SheetsRequest& request, std::ostream& err) {
    // Only the writer found from this program's own place is run, never one in the working
    // folder.
    const std::filesystem::path program = runningProgramFile();
    const std::filesystem::path writer =
        program.is_absolute() ? sheetsWriterFile(program) : std::filesystem::path(kWriterName);
    std::vector<std::string> arguments = sheetsWriterArguments(request);
    // The first entry is the writer's own path, as a program expects. The rest point into
    // `arguments`, which must not change before the exec, and the null pointer ends the list.
    std::vector<char*> argv{const_cast<char*>(writer.c_str())};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A successful execv does not return, so reaching the message below means failure. The other
    // branch sets errno itself to give that message a reason.
    if (program.is_absolute())
        ::execv(writer.c_str(), argv.data());
    else
        errno = ENOENT;
    err << "tessar-cli: "
        << cliText(QT_TRANSLATE_NOOP("tessar-cli", "cannot start the sheets writer \"%1\": %2"),
                   {writer.native(), std::strerror(errno)})
        << "\n";
    return kExitLoadError;
}

std::optional<SheetsRequest> readSheetsWriterArguments(std::span<char* const> arguments) {
    // Accepts just the two spellings, so other text is told apart from a plain no.
    const auto flag = [](std::string_view text) -> std::optional<bool> {
        if (text == kYes) return true;
        if (text == kNo) return false;
        return std::nullopt;
    };
    // Comes before the indexing below, which relies on there being exactly five.
    if (arguments.size() != 5) return std::nullopt;
    const std::optional<bool> scale = flag(arguments[3]);
    const std::optional<bool> manaSymbols = flag(arguments[4]);
    if (!scale || !manaSymbols) return std::nullopt;
    return SheetsRequest{arguments[0], arguments[1], arguments[2], *scale, *manaSymbols};
}

}  // namespace tessar
