// tessar-cli: the catalogue loader without windows, for looking at spoiler files and decks and
// for making large test corpora. A command is one entry of the table below.

#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/analyse.h"
#include "app/cli/checked_output.h"
#include "app/cli/cli_text.h"
#include "app/cli/command_line.h"
#include "app/cli/commands.h"
#include "app/cli/hand.h"
#include "app/cli/sheets_writer.h"
#include "core/version.h"

namespace tessar {
namespace {

// The `true` marks it optional. It stands last in each command that takes it, because arguments
// are known by position alone and a gap before a later one could not be told.
const CommandArgument kFolder{
    "FOLDER", QT_TRANSLATE_NOOP("tessar-cli", "The catalogue folder (see tessar-cli --help)."),
    true};
// Required, so a command that lists it first can use path(0) without a test: runOne turns away a
// call with too few arguments before the command runs.
const CommandArgument kDeck{"DECK", QT_TRANSLATE_NOOP("tessar-cli", "The deck file (*.tsd).")};

// Takes the text only when all of it is one number that fits the type. "12" gives 12, while "",
// "12x", " 12" and "+12" give nothing, and so does "-1" for the unsigned types used here.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use without calling that an error, so the
    // end is compared too: for "12x" it reports success with `end` at the x.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The index is the argument's place in the command's table entry. catalogueFolder may be asked for
// an argument that was left out and then finds the default folder.
int dump(const Invocation& in) {
    return runDump(in.catalogueFolder(0), in.isSet("raw"), in.out, in.err);
}

int list(const Invocation& in) {
    return runList(*in.path(0), in.catalogueFolder(1), in.out, in.err);
}

int check(const Invocation& in) {
    return runCheck(in.catalogueFolder(0), in.out, in.err);
}

int analyse(const Invocation& in) {
    return runAnalyse(*in.path(0), in.catalogueFolder(1), in.out, in.err);
}

// Every number is checked before runGenerate is called, so a bad argument is reported before any
// generating begins. FOLDER, CARDS and EDITIONS are required, so there are 3 arguments here, or 4
// with a seed.
int generate(const Invocation& in) {
    const auto cards = parseNumber<std::size_t>(in.arguments[1]);
    const auto editions = parseNumber<std::size_t>(in.arguments[2]);
    // A seed left out becomes 1 at once, so an empty `seed` further down can only mean text that
    // did not parse, such as "4294967296", which is one too large for 32 bits.
    const auto seed = in.arguments.size() == 4 ? parseNumber<std::uint32_t>(in.arguments[3])
                                               : std::optional<std::uint32_t>(1);
    if (!cards)
        return in.usageError(
            cliText(QT_TRANSLATE_NOOP("tessar-cli", "CARDS must be a whole number")));
    // Zero parses as a number and needs its own test. CARDS has no such test, so 0 cards are
    // passed on.
    if (!editions || *editions == 0 || *editions > 999999)
        return in.usageError(cliText(
            QT_TRANSLATE_NOOP("tessar-cli", "EDITIONS must be a whole number from 1 to 999999")));
    if (!seed)
        return in.usageError(cliText(
            QT_TRANSLATE_NOOP("tessar-cli", "SEED must be a whole number below 4294967296")));
    const TextEncoding encoding = in.isSet("utf8") ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    return runGenerate(*in.path(0), *cards, *editions, *seed, encoding, in.out, in.err);
}

// The output path is the second argument, which moves FOLDER to index 2. The symbol option is a
// negative one, so it is turned round here: without it manaSymbols is true.
int sheets(const Invocation& in) {
    return handToSheetsWriter({.deck = *in.path(0),
                               .output = *in.path(1),
                               .folder = in.catalogueFolder(2),
                               .scale = in.isSet("scale"),
                               .manaSymbols = !in.isSet("no-mana-symbols")},
                              in.err);
}

// The hand size, draws and seed of hand and odds; the usage error's status when one is bad.
std::optional<int> readHandOptions(const Invocation& in, HandRequest& request) {
    // An option that was not given leaves the request's own default in place. The result runs
    // against the usual sense: empty means the request is filled, a value is the exit status to
    // return.
    if (const auto text = in.value("size")) {
        const auto size = parseNumber<std::size_t>(*text);
        // The bound tested is kLargestHandSize, but the message spells its number out, as does the
        // help of kSizeOption; a change to the constant has to reach both texts.
        if (!size || *size == 0 || *size > kLargestHandSize)
            return in.usageError(cliText(
                QT_TRANSLATE_NOOP("tessar-cli", "--size must be a whole number from 1 to 1000")));
        request.size = *size;
    }
    // Zero draws are accepted, and no upper limit is set here.
    if (const auto text = in.value("draws")) {
        const auto draws = parseNumber<std::size_t>(*text);
        if (!draws)
            return in.usageError(
                cliText(QT_TRANSLATE_NOOP("tessar-cli", "--draws must be a whole number")));
        request.draws = *draws;
    }
    if (const auto text = in.value("seed")) {
        // The parsed value goes straight into the request, whose seed may be empty. Testing it
        // inside this branch keeps a bad seed, which is an error, apart from no seed, which is
        // left empty for the command to deal with.
        request.seed = parseNumber<std::uint64_t>(*text);
        if (!request.seed)
            return in.usageError(cliText(
                QT_TRANSLATE_NOOP("tessar-cli", "--seed must be a whole number below 2^64")));
    }
    request.deck = *in.path(0);
    request.folder = in.catalogueFolder(1);
    return std::nullopt;
}

// The value in `error` is already an exit status, and its message has been written, so it is
// returned as it is.
int hand(const Invocation& in) {
    HandRequest request;
    if (const auto error = readHandOptions(in, request)) return *error;
    return runHand(request, in.out, in.err);
}

// Shares the option reader with hand although its table entry offers only --size. The parser
// refuses --seed and --draws for this command, so those two branches are passed over and the
// request keeps its defaults.
int odds(const Invocation& in) {
    HandRequest request;
    if (const auto error = readHandOptions(in, request)) return *error;
    return runOdds(request, in.out, in.err);
}

// Shared by hand and odds so that both describe it alike. The value name "N" is what makes the
// parser expect a value after --size; options without one are plain switches.
const CommandOption kSizeOption{
    "size", QT_TRANSLATE_NOOP("tessar-cli", "The opening hand's size, 1 to 1000 (default 7)."),
    "N"};

// Each entry holds the name, the arguments, the options, the description and the function to run.
// The order of the entries is the order in the help. The order of the arguments is a contract with
// the functions above, which fetch them by index: putting FOLDER before DECK in list, for one,
// would need new indexes there. Option names must likewise match the strings given to isSet and
// value, since a misspelt one would just read as not set.
const std::vector<Command> kCommands = {
    {"dump",
     {kFolder},
     {{"raw", QT_TRANSLATE_NOOP("tessar-cli",
                                "Write the texts as their files store them, not in UTF-8.")}},
     QT_TRANSLATE_NOOP(
         "tessar-cli",
         "Loads the spoiler files (*.tsp) of FOLDER and writes every card on one line:\n"
         "edition icon, number of fields, name, then each field, separated by tabs.\n"
         "Inside values \\ is written \\\\, a tab \\t, CR \\r and LF \\n. The texts are\n"
         "written in UTF-8; with --raw as their file stores them (a Windows-1252 file's\n"
         "bytes as they are)."),
     dump},
    {"check",
     {kFolder},
     {},
     QT_TRANSLATE_NOOP(
         "tessar-cli",
         "Loads FOLDER and reports per file the number of cards, whether it was read as\n"
         "UTF-8, and each card that did not come out with exactly ten fields, with the\n"
         "line where its record starts. Exit status 1 when a card is malformed."),
     check},
    {"list",
     {kDeck, kFolder},
     {},
     QT_TRANSLATE_NOOP(
         "tessar-cli",
         "Loads FOLDER and the deck file DECK as the Deck Creator does and writes the deck\n"
         "as count lines in its order (\"3 Ember Drake\"), in UTF-8: what the Deck\n"
         "Creator's Ctrl+C copies, to share a deck from scripts."),
     list},
    {"analyse",
     {kDeck, kFolder},
     {},
     QT_TRANSLATE_NOOP(
         "tessar-cli",
         "Loads FOLDER and the deck file DECK as the Deck Creator does and writes the deck\n"
         "in its order, then every list of the Statistics, Mana slots and Deck colors\n"
         "windows, one line each: window, caption, count label, then the names (escaped\n"
         "as by dump), separated by tabs. A list that stopped at a card is told on\n"
         "standard error as \"WINDOW: error\", with exit status 1."),
     analyse},
    {"generate",
     {{"FOLDER", QT_TRANSLATE_NOOP("tessar-cli", "The folder to write the spoiler files into.")},
      {"CARDS", QT_TRANSLATE_NOOP("tessar-cli", "How many cards in all.")},
      {"EDITIONS", QT_TRANSLATE_NOOP("tessar-cli", "How many spoiler files, from 1 to 999999.")},
      {"SEED", QT_TRANSLATE_NOOP("tessar-cli", "The seed of the random choices (default 1)."),
       true}},
     {{"utf8",
       QT_TRANSLATE_NOOP("tessar-cli", "Write the files in UTF-8 instead of Windows-1252.")}},
     QT_TRANSLATE_NOOP(
         "tessar-cli",
         "Writes a synthetic corpus of CARDS well-formed records over EDITIONS files\n"
         "\"Generated 001.tsp\", ... into FOLDER; the same SEED (default 1) gives the\n"
         "same files. They are in Windows-1252, or with --utf8 the same cards in UTF-8."),
     generate},
    {"sheets",
     {kDeck,
      {"OUT.pdf",
       QT_TRANSLATE_NOOP("tessar-cli", "The PDF file to write; never the deck or a spoiler file.")},
      kFolder},
     {{"scale", QT_TRANSLATE_NOOP("tessar-cli", "Print 8 cards a sheet, 1.3 times larger.")},
      {"no-mana-symbols",
       QT_TRANSLATE_NOOP("tessar-cli", "Write costs as text instead of symbols.")}},
     QT_TRANSLATE_NOOP(
         "tessar-cli",
         "Loads FOLDER and the deck file DECK and writes the deck's printed sheets to\n"
         "OUT.pdf, one landscape page per sheet: 15 cards on 9.4 x 7.81 inches, or with\n"
         "--scale 8 cards 1.3 times larger; --no-mana-symbols writes costs as text.\n"
         "Exit status 1 also for a card too short to print; no PDF is left behind then."),
     sheets},
    {"hand",
     {kDeck, kFolder},
     {{"seed", QT_TRANSLATE_NOOP("tessar-cli", "Deal with this seed, a whole number below 2^64."),
       "N"},
      kSizeOption,
      {"draws", QT_TRANSLATE_NOOP("tessar-cli", "Draw N cards after the deal (default 0)."), "N"}},
     QT_TRANSLATE_NOOP(
         "tessar-cli",
         "Loads FOLDER and the deck file DECK as the Deck Creator does, shuffles the deck\n"
         "and writes the names of a sample hand in deal order, then of each draw, one a\n"
         "line (escaped as by dump). The same seed deals the same hand everywhere; without\n"
         "--seed a random one is told on standard error as \"--seed N\".\n"
         "A deck smaller than the hand is dealt whole; an empty deck gives exit status 1."),
     hand},
    {"odds",
     {kDeck, kFolder},
     {kSizeOption},
     QT_TRANSLATE_NOOP(
         "tessar-cli",
         "Loads FOLDER and DECK and writes the exact odds of an opening hand of N cards, in\n"
         "percent with one decimal: first \"lands<TAB>k<TAB>percent\" for exactly k lands,\n"
         "k = 0 to N (a land is what Statistics lists under \"Lands:\"), then for each\n"
         "distinct card in deck order \"NAME<TAB>first\" and \"NAME<TAB>second\", each\n"
         "followed by the chances of at least one copy by turns 1 to 10, going first (no\n"
         "draw on turn 1) and going second. An empty deck gives exit status 1."),
     odds},
};

// Shown by the overview of all commands, not by the help of a single one. The line break at its
// end leaves a blank line before the closing hint, as writeOverview adds another.
constexpr std::string_view kNotes = QT_TRANSLATE_NOOP(
    "tessar-cli",
    "FOLDER defaults to the reader's catalogue folder: the folder this program lies in\n"
    "when it holds spoiler files, else tessar-reader/spoilers under $XDG_DATA_HOME\n"
    "(~/.local/share) or under a folder of $XDG_DATA_DIRS.\n"
    "Edition bitmaps are decoded as the reader decodes them: a damaged one stops the load\n"
    "with an error naming it, and the icon numbers are the reader's.\n"
    "Spoiler and deck files that are valid UTF-8 holding a byte above 127 are read as\n"
    "UTF-8 (a byte-order mark skipped), any others as Windows-1252.\n"
    "Options may stand anywhere after the command; \"--\" ends them, so that an argument\n"
    "after it may start with \"-\".\n"
    "\n"
    "Exit status: 0 all well, 1 malformed cards (check), a stopped list (analyse) or\n"
    "bad arguments, 2 a file that could not be read or written (after the cards read up to it).\n"
    "sheets: 1 also for a card too short to print, or an output that is the deck or a\n"
    "spoiler file; no PDF is written then.\n");

}  // namespace
}  // namespace tessar

// The command line is parsed inside the checked run as well, so help and version texts that cannot
// be written also end with kExitLoadError. Errors go straight to std::cerr and are not part of
// that check.
int main(int argc, char** argv) {
    const std::string version = "(Tessar Reader) " + std::string(tessar::kVersion);
    return tessar::runWithCheckedOutput([&](std::ostream& out) {
        return tessar::runCommandLine(tessar::kCommands, {tessar::kNotes, version}, argc, argv, out,
                                      std::cerr);
    });
}
