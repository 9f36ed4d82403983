// tessar-cli: the catalogue loader without windows, for looking at spoiler files and for
// making large test corpora.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/analyse.h"
#include "app/cli/commands.h"
#include "app/cli/sheets.h"
#include "core/catalogue/catalogue_folder.h"
#include "core/version.h"

namespace {

constexpr std::string_view kSynopsis =
    "Usage: tessar-cli dump [FOLDER]\n"
    "       tessar-cli check [FOLDER]\n"
    "       tessar-cli analyse DECK [FOLDER]\n"
    "       tessar-cli generate FOLDER CARDS EDITIONS [SEED]\n"
    "       tessar-cli sheets DECK OUT.pdf [FOLDER] [--scale] [--no-mana-symbols]\n"
    "       tessar-cli --help | --version\n";

constexpr std::string_view kUsage =
    "Usage:\n"
    "  tessar-cli dump [FOLDER]\n"
    "      Loads the spoiler files (*.tsp) of FOLDER and writes every card on one line:\n"
    "      edition icon, number of fields, name, then each field, separated by tabs.\n"
    "      Inside values \\ is written \\\\, a tab \\t, CR \\r and LF \\n.\n"
    "  tessar-cli check [FOLDER]\n"
    "      Loads FOLDER and reports per file the number of cards and each card that did\n"
    "      not come out with exactly ten fields, with the line where its record starts.\n"
    "  tessar-cli analyse DECK [FOLDER]\n"
    "      Loads FOLDER and the deck file DECK as the Deck Creator does and writes the deck\n"
    "      in its order, then every list of the Statistics, Mana slots and Deck colors\n"
    "      windows, one line each: window, caption, count label, then the names (escaped\n"
    "      as by dump), separated by tabs. A list that stopped at a card is told on\n"
    "      standard error as \"WINDOW: error\", with exit status 1.\n"
    "  tessar-cli generate FOLDER CARDS EDITIONS [SEED]\n"
    "      Writes a synthetic corpus of CARDS well-formed records over EDITIONS files\n"
    "      \"Generated 001.tsp\", ... into FOLDER; the same SEED (default 1) gives the\n"
    "      same files.\n"
    "  tessar-cli sheets DECK OUT.pdf [FOLDER] [--scale] [--no-mana-symbols]\n"
    "      Loads FOLDER and the deck file DECK and writes the deck's printed sheets to\n"
    "      OUT.pdf, one landscape page per sheet: 15 cards on 9.4 x 7.81 inches, or with\n"
    "      --scale 8 cards 1.3 times larger; --no-mana-symbols writes costs as text.\n"
    "  tessar-cli --help | --version\n"
    "\n"
    "FOLDER defaults to the reader's catalogue folder: the folder this program lies in\n"
    "when it holds spoiler files, else tessar-reader/spoilers under $XDG_DATA_HOME\n"
    "(~/.local/share) or under a folder of $XDG_DATA_DIRS.\n"
    "Edition bitmaps are not decoded here: each one that can be opened counts as an icon,\n"
    "so the icon numbers match the reader's unless a bitmap is damaged.\n"
    "\n"
    "Exit status: 0 all well, 1 malformed cards (check), a stopped list (analyse) or\n"
    "bad arguments, 2 a file that could not be read or written (after the cards read up to it).\n"
    "sheets: 1 also for a card too short to print; no PDF is left behind then.\n";

int usageError(std::string_view message) {
    std::cerr << "tessar-cli: " << message << "\n" << kSynopsis;
    return tessar::kExitProblems;
}

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The catalogue folder: the FOLDER argument at `index` when given, else the reader's choice.
std::filesystem::path catalogueFolder(const std::vector<std::string_view>& args,
                                      std::size_t index) {
    std::optional<std::filesystem::path> given;
    if (args.size() > index) given = std::filesystem::path(args[index]);
    return tessar::chooseCatalogueFolder(tessar::processEnvironment(given),
                                         tessar::holdsSpoilerFiles)
        .folder;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) return usageError("no command given");
    const std::string_view command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return tessar::kExitOk;
    }
    if (command == "--version") {
        std::cout << "tessar-cli (Tessar Reader) " << tessar::kVersion << "\n";
        return tessar::kExitOk;
    }

    if (command == "dump" || command == "check") {
        if (args.size() > 2) return usageError("too many arguments");
        const std::filesystem::path folder = catalogueFolder(args, 1);
        return command == "dump" ? tessar::runDump(folder, std::cout, std::cerr)
                                 : tessar::runCheck(folder, std::cout, std::cerr);
    }

    if (command == "analyse") {
        if (args.size() < 2 || args.size() > 3) return usageError("analyse needs DECK [FOLDER]");
        return tessar::runAnalyse(std::filesystem::path(args[1]), catalogueFolder(args, 2),
                                  std::cout, std::cerr);
    }

    if (command == "generate") {
        if (args.size() < 4 || args.size() > 5)
            return usageError("generate needs FOLDER CARDS EDITIONS [SEED]");
        const auto cards = parseNumber<std::size_t>(args[2]);
        const auto editions = parseNumber<std::size_t>(args[3]);
        const auto seed = args.size() == 5 ? parseNumber<std::uint32_t>(args[4])
                                           : std::optional<std::uint32_t>(1);
        if (!cards) return usageError("CARDS must be a whole number");
        if (!editions || *editions == 0 || *editions > 999999)
            return usageError("EDITIONS must be a whole number from 1 to 999999");
        if (!seed) return usageError("SEED must be a whole number below 4294967296");
        return tessar::runGenerate(std::filesystem::path(args[1]), *cards, *editions, *seed,
                                   std::cout, std::cerr);
    }

    if (command == "sheets")
        return tessar::runSheets({args.begin() + 1, args.end()}, std::cout, std::cerr);

    return usageError("unknown command \"" + std::string(command) + "\"");
}
