#pragma once
// What one pass of an analysis window computes: its lists of cards with their count labels,
// and, when a card stopped it, why and where. The windows and the command line show the same.

#include <cstddef>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"

namespace tessar {

// One list box of an analysis window.
struct AnalysisList {
    std::string caption;  // the caption above the list box, e.g. "Creatures:"
    // The positions of the list's cards in the counted list, in its order; a list box shows
    // their names. Positions, not copies: a shown list of 100,000 cards is counted often.
    std::vector<std::size_t> cards;
    // The count label's text after the pass; nothing when the pass leaves the label alone.
    std::optional<std::string> label;
};

// The card a pass stopped at (its position in the list) and the error's text.
struct AnalysisStop {
    std::size_t card = 0;
    std::string text;
};

struct AnalysisPass {
    std::vector<AnalysisList> lists;
    std::optional<AnalysisStop> stop;
};

// Lists with these captions and no cards or labels yet.
AnalysisPass emptyPass(std::span<const std::string_view> captions);

// Runs `visit` on each position and card in order; an exception from it ends the pass at that card
// and is recorded as its stop. Returns whether every card was visited.
template <typename Visit>
bool visitCards(const CardList& list, AnalysisPass& pass, Visit visit) {
    for (std::size_t i = 0; i < list.count(); ++i) {
        try {
            visit(i, list.at(i));
        } catch (const std::exception& e) {
            pass.stop = AnalysisStop{i, e.what()};
            return false;
        }
    }
    return true;
}

}  // namespace tessar
