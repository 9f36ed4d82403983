#pragma once
// What one pass of an analysis window computes: its lists of cards with their count labels,
// and, when a card stopped it, why and where. The windows and the command line show the same.

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"
#include "core/parallel/work_parts.h"
#include "core/user_error.h"
#include "core/user_text.h"

namespace tessar {

// One list box of an analysis window.
struct AnalysisList {
    std::string caption;  // the caption above the list box, e.g. "Creatures:"
    // The positions of the list's cards in the counted list, in its order; a list box shows
    // their names. Positions, not copies: a shown list of 100,000 cards is counted often.
    std::vector<std::size_t> cards;
    // The count label's text after the pass; nothing when the pass leaves the label alone.
    std::optional<UserMessage> label;
};

// The card a pass stopped at (its position in the list) and the error's message, which may
// hold any byte, a NUL too, where what() would end.
struct AnalysisStop {
    std::size_t card = 0;
    UserMessage message;
};

struct AnalysisPass {
    std::vector<AnalysisList> lists;
    std::optional<AnalysisStop> stop;
};

// A pass and the copy of the list it counted: what an analysis window shows stays readable
// whatever happens to the list later.
struct CountedList {
    // Equal to the counted list, its stamp too; shared by the counts of an unchanged list.
    std::shared_ptr<const CardList> cards;
    AnalysisPass pass;
};

// A pass over fewer cards runs on the calling thread alone.
inline constexpr std::size_t kCardsPerPart = 32768;

// Lists with these captions and no cards or labels yet.
AnalysisPass emptyPass(std::span<const std::string_view> captions);

// Lists that a part of a pass fills, one per list of the pass, as positions in the whole list.
using PartLists = std::vector<std::vector<std::size_t>>;

// Runs `visit(position, card, lists)` on each position and card, which puts the position into
// some of `lists`. Long lists are visited in parts on several threads, joined in list order. An
// exception from `visit` ends the pass at that card: the lists keep what the cards before it
// put there and the pass records it as its stop. Returns whether every card was visited.
template <typename Visit>
bool visitCards(const CardList& list, AnalysisPass& pass, Visit visit) {
    const std::vector<WorkPart> parts = splitPositions(list.count(), kCardsPerPart);
    std::vector<PartLists> filled(parts.size(), PartLists(pass.lists.size()));
    std::vector<std::optional<AnalysisStop>> stops(parts.size());
    runParts(parts, [&](const WorkPart& part) {
        PartLists& lists = filled[part.index];
        for (std::size_t i = part.begin; i < part.end; ++i) {
            try {
                visit(i, list.at(i), lists);
            } catch (const std::exception& e) {
                stops[part.index] = AnalysisStop{i, messageOf(e)};
                return;
            }
        }
    });
    // The parts up to and with the first one that stopped fill the lists.
    std::size_t counted = parts.size();
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (!stops[p]) continue;
        pass.stop = std::move(stops[p]);
        counted = p + 1;
        break;
    }
    if (counted == 1) {
        for (std::size_t l = 0; l < pass.lists.size(); ++l)
            pass.lists[l].cards = std::move(filled[0][l]);
    } else if (counted > 1) {
        // Each list is joined at its full size on a thread of its own, so that the memory of
        // a million positions is written (and first mapped) by several threads at once.
        runParts(splitPositions(pass.lists.size(), 1), [&](const WorkPart& lists) {
            for (std::size_t l = lists.begin; l < lists.end; ++l) {
                std::size_t total = 0;
                for (std::size_t p = 0; p < counted; ++p) total += filled[p][l].size();
                std::vector<std::size_t>& cards = pass.lists[l].cards;
                cards.reserve(total);
                for (std::size_t p = 0; p < counted; ++p) {
                    cards.insert(cards.end(), filled[p][l].begin(), filled[p][l].end());
                    std::vector<std::size_t>().swap(filled[p][l]);
                }
            }
        });
    }
    return !pass.stop;
}

}  // namespace tessar
