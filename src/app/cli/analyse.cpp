/*
 * Prints a deck and what three analysis passes make of it, one tab-separated line per list. A deck
 * that does not load ends the run before anything is printed. After that the three passes run in
 * turn over the same loaded deck, and the positions in their lists are indexes into it. A pass
 * that stops at a card still has its lists written and only lowers the exit status.
 */
#include "app/cli/analyse.h"

#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/commands.h"
#include "core/analysis/colour_slots.h"
#include "core/analysis/mana_slots.h"
#include "core/analysis/statistics.h"
#include "core/tools/card_dump.h"

namespace tessar {

namespace {

// WINDOW, CAPTION and LABEL, then the names of the deck's cards at those positions.
void writeLine(std::string_view window, std::string_view caption, std::string_view label,
               const std::vector<std::size_t>& cards, const CardList& deck, std::ostream& out) {
    out << window << '\t' << caption << '\t' << label;
    for (const std::size_t position : cards)
        out << '\t' << escapeDumpValue(deck.at(position).name());
    out << '\n';
}

// The pass's lists, and its stop on `err`; false when it stopped.
bool writePass(std::string_view window, const AnalysisPass& pass, const CardList& deck,
               std::ostream& out, std::ostream& err) {
    // A list without a label keeps its column, left empty, so that the names start in the fourth
    // column on every line.
    for (const AnalysisList& list : pass.lists)
        writeLine(window, list.caption, list.label ? list.label->english() : std::string(),
                  list.cards, deck, out);
    if (!pass.stop) return true;
    err << window << ": " << pass.stop->message.english() << '\n';
    return false;
}

}  // namespace

int runAnalyse(const std::filesystem::path& deckFile, const std::filesystem::path& folder,
               std::ostream& out, std::ostream& err) {
    const std::optional<CardList> deck = loadDeck(deckFile, folder, err);
    if (!deck) return kExitLoadError;
    const CardList& cards = *deck;

    // For a deck of 3 cards this is {0, 1, 2}, which lets writeLine print the whole deck as one
    // more list.
    std::vector<std::size_t> everyCard(cards.count());
    std::iota(everyCard.begin(), everyCard.end(), std::size_t{0});
    writeLine("Deck Creator", "Deck", std::to_string(cards.count()), everyCard, cards, out);

    bool whole = writePass("Statistics", countStatistics(cards), cards, out, err);
    // writePass stands before && so that it still runs, and prints, after an earlier pass has
    // stopped.
    whole = writePass("Mana slots", layOutMana(cards), cards, out, err) && whole;
    whole = writePass("Deck colors", sortByColour(cards), cards, out, err) && whole;
    out.flush();
    return whole ? kExitOk : kExitProblems;
}

}  // namespace tessar
