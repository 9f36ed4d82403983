#include "app/cli/analyse.h"

#include <string>
#include <string_view>

#include "app/cli/commands.h"
#include "core/analysis/colour_slots.h"
#include "core/analysis/mana_slots.h"
#include "core/analysis/statistics.h"
#include "core/catalogue/card_dump.h"

namespace tessar {

namespace {

void writeLine(std::string_view window, std::string_view caption, std::string_view label,
               const NameList& names, std::ostream& out) {
    out << window << '\t' << caption << '\t' << label;
    for (std::size_t i = 0; i < names.size(); ++i) out << '\t' << escapeDumpValue(names[i]);
    out << '\n';
}

// The pass's lists, and its stop on `err`; false when it stopped.
bool writePass(std::string_view window, const AnalysisPass& pass, std::ostream& out,
               std::ostream& err) {
    for (const AnalysisList& list : pass.lists)
        writeLine(window, list.caption, list.label.value_or(""), list.names, out);
    if (!pass.stop) return true;
    err << window << ": " << pass.stop->text << '\n';
    return false;
}

}  // namespace

int runAnalyse(const std::filesystem::path& deckFile, const std::filesystem::path& folder,
               std::ostream& out, std::ostream& err) {
    const std::optional<CardList> deck = loadDeck(deckFile, folder, err);
    if (!deck) return kExitLoadError;
    const CardList& cards = *deck;

    NameList names;
    for (std::size_t i = 0; i < cards.count(); ++i) names.push_back(cards.at(i).name());
    writeLine("Deck Creator", "Deck", std::to_string(cards.count()), names, out);

    bool whole = writePass("Statistics", countStatistics(cards), out, err);
    whole = writePass("Mana slots", layOutMana(cards), out, err) && whole;
    whole = writePass("Deck colors", sortByColour(cards), out, err) && whole;
    out.flush();
    return whole ? kExitOk : kExitProblems;
}

}  // namespace tessar
