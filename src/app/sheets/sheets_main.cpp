// tessar-cli-sheets: the sheets command of tessar-cli, which replaces itself with this program
// once it has read the command line (see sheets_writer.h). It is not meant to be run by hand.

#include <cstddef>
#include <iostream>
#include <optional>
#include <span>

#include "app/cli/checked_output.h"
#include "app/cli/cli_text.h"
#include "app/cli/commands.h"
#include "app/cli/sheets_writer.h"
#include "app/sheets/sheets.h"

int main(int argc, char** argv) {
    const std::span<char* const> arguments(argv, static_cast<std::size_t>(argc));
    const std::optional<tessar::SheetsRequest> request =
        tessar::readSheetsWriterArguments(arguments.empty() ? arguments : arguments.subspan(1));
    if (!request) {
        std::cerr << "tessar-cli-sheets: "
                  << tessar::cliText(QT_TRANSLATE_NOOP("tessar-cli",
                                                       "this program is run by tessar-cli sheets"))
                  << "\n";
        return tessar::kExitProblems;
    }
    return tessar::runWithCheckedOutput(
        [&](std::ostream& out) { return tessar::runSheets(*request, out, std::cerr); });
}
