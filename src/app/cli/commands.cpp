/*
 * Loads a catalogue folder, alone or with a deck file, and turns the result into text on `out` and
 * an exit status. The dump, list and check runs test the folder first and then go through load(),
 * directly or by way of loadDeck(), so a load error reaches them as text instead of an exception.
 * finish() then settles the order of output and the status. Generating a corpus loads nothing: it
 * writes files and reports their totals.
 */
#include "app/cli/commands.h"

#include <exception>
#include <optional>
#include <string>
#include <system_error>

#include "app/cli/cli_text.h"
#include "app/cli/counting_icons.h"
#include "core/catalogue/catalogue_loader.h"
#include "core/deck/deck_file.h"
#include "core/deck/deck_list.h"
#include "core/tools/card_dump.h"
#include "core/tools/check_report.h"
#include "core/tools/corpus_generator.h"
#include "platform/text/deck_collation.h"
#include "platform/text/safe_save.h"
#include "platform/text/translated_text.h"

namespace tessar {

bool folderExists(const std::filesystem::path& folder, std::ostream& err) {
    std::error_code ec;
    // The overload with an error code does not throw: a missing path, a plain file and a failed
    // lookup all come out as false and share one message.
    if (std::filesystem::is_directory(folder, ec)) return true;
    err << "tessar-cli: "
        << cliText(QT_TRANSLATE_NOOP("tessar-cli", "cannot open the folder \"%1\""),
                   {folder.native()})
        << "\n";
    return false;
}

std::optional<std::string> load(const std::filesystem::path& folder, CardList& lv1,
                                const LoadCallbacks& callbacks) {
    // Lives for this one load, so edition numbers start again at 0 with each call.
    CountingIcons icons;
    try {
        loadCatalogue(folder, lv1, icons, callbacks);
        return std::nullopt;
    } catch (const LoadError& e) {
        // Only LoadError becomes text; an exception of another type passes through to the caller.
        return cliError(e);
    }
}

std::optional<CardList> loadDeck(const std::filesystem::path& deckFile,
                                 const std::filesystem::path& folder, std::ostream& err) {
    // Tested before loading, so a missing folder gets its own message rather than a load error.
    if (!folderExists(folder, err)) return std::nullopt;
    CardList lidef;
    if (const auto error = load(folder, lidef)) {
        err << "tessar-cli: " << *error << '\n';
        return std::nullopt;
    }
    DeckList deck(deckNameLess());
    try {
        // The deck's lines are looked up in the catalogue just loaded, so `lidef` has to be filled
        // before this step.
        deck.assign(readDeckFile(deckFile, CatalogueIndex(lidef)));
    } catch (const DeckFileError& e) {
        err << "tessar-cli: " << cliError(e) << '\n';
        return std::nullopt;
    }
    return deck.cards();
}

namespace {

// The load error, if any, after everything written to `out`.
int finish(const std::optional<std::string>& error, std::ostream& out, std::ostream& err) {
    // Flushed before the error is written, so that on a shared terminal the message follows the
    // cards read before it.
    out.flush();
    if (!error) return kExitOk;
    err << "tessar-cli: " << *error << "\n";
    return kExitLoadError;
}

}  // namespace

int runDump(const std::filesystem::path& folder, bool storedBytes, std::ostream& out,
            std::ostream& err) {
    if (!folderExists(folder, err)) return kExitLoadError;
    CardList lv1;
    const auto error = load(folder, lv1, {});
    // Runs even after a load error: the cards read up to that point are still printed, and
    // finish() reports the error after them.
    for (const auto& card : lv1) out << dumpLine(*card, storedBytes) << '\n';
    return finish(error, out, err);
}

int runList(const std::filesystem::path& deckFile, const std::filesystem::path& folder,
            std::ostream& out, std::ostream& err) {
    const std::optional<CardList> deck = loadDeck(deckFile, folder, err);
    if (!deck) return kExitLoadError;
    out << deckCountLines(*deck);
    return finish(std::nullopt, out, err);
}

int runCheck(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    if (!folderExists(folder, err)) return kExitLoadError;
    CheckReport report;
    CardList lv1;
    // The report collects through its callbacks during the load, so it must exist before the load
    // and be written after it.
    const auto error = load(folder, lv1, report.callbacks());
    const std::size_t malformed = report.write(lv1, out, translatedBytes);
    const int status = finish(error, out, err);
    // A load error outranks malformed cards: with both, the status is 2, not 1.
    if (status != kExitOk) return status;
    return malformed == 0 ? kExitOk : kExitProblems;
}

int runGenerate(const std::filesystem::path& folder, std::size_t cards, std::size_t editions,
                std::uint32_t seed, TextEncoding encoding, std::ostream& out, std::ostream& err) {
    try {
        // The corpus code leaves the writing to the callback, which saves each file through
        // saveFileSafely; the returned byte total is used only for the message.
        const std::uintmax_t bytes =
            writeCorpus(folder, cards, editions, seed, encoding,
                        [](const std::filesystem::path& file, std::string_view text) {
                            saveFileSafely(file, text);
                        });
        out << cliText(QT_TRANSLATE_NOOP("tessar-cli", "Wrote %1 in %2 (%3) to %4"),
                       {cliCount(QT_TRANSLATE_N_NOOP("tessar-cli", "%n card(s)"), cards),
                        cliCount(QT_TRANSLATE_N_NOOP("tessar-cli", "%n file(s)"), editions),
                        cliCount(QT_TRANSLATE_N_NOOP("tessar-cli", "%n byte(s)"), bytes),
                        folder.native()})
            << "\n";
        return kExitOk;
    } catch (const std::exception& e) {
        // Any standard exception, from generating or from saving, ends as one line on `err` and
        // status 2.
        err << "tessar-cli: " << cliError(e) << "\n";
        return kExitLoadError;
    }
}

}  // namespace tessar
