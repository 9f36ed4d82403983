#pragma once
// Which cards the filter keeps: the terms taken from the filter text, the field each choice
// compares, the begins-with / contains and and / or tests over that field, and what the table
// shows after a run.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"
#include "core/main/filter_error.h"

namespace tessar {

inline constexpr int kFilterBegins = 0;    // "Begins with"
inline constexpr int kFilterContains = 1;  // "In the text"
inline constexpr int kFilterAnd = 0;       // "and (@)"
inline constexpr int kFilterOr = 1;        // "or (@)"

// The pieces between the '@' separators, exactly as typed; empty pieces stay as empty terms.
std::vector<std::string> FilterTerms(std::string_view text);

// Card field compared for a "Color", "Mana", "Type", "Rarity", "Edition", "Text" choice (0..5);
// throws std::out_of_range for any other item.
std::size_t filterFieldIndex(int item);

struct FilterQuery {
    std::size_t fieldIndex;
    std::vector<std::string> foldedTerms;  // every letter already case-folded
    int matchMode;                         // kFilterBegins or kFilterContains
    int andOrMode;                         // kFilterAnd or kFilterOr
};

FilterQuery makeFilterQuery(int fieldItem, std::string_view text, int matchMode, int andOrMode);

// Whether the card's field passes the terms; an empty term or an empty field never matches.
// Throws FilterError when the card lacks the field.
bool CardPassesFilter(const Card& card, const FilterQuery& query);

// The cards of `source` that pass, in their order. Long lists are tested in consecutive parts
// on the allowed threads; the outcome is that of one scan from the first card to the last: the
// FilterError thrown is that of the first card lacking the field.
CardList filterCards(const CardList& source, const FilterQuery& query);

struct FilterRun {
    // What the table shows afterwards; none when it keeps what it shows.
    std::optional<CardList> shown;
    // The FilterError that ended the run early; none when the run went through.
    std::optional<FilterError> error;
    // The cards examined before the run ended: all of them, or those before the card that
    // stopped it (where the progress bar stays).
    std::size_t examined = 0;
};

// A run over the shown cards, or over the whole catalogue when `wholeCatalogue`: the table then
// shows the cards that pass. A run that stops at a card keeps the table as it was, except that a
// run over the whole catalogue leaves the catalogue shown.
FilterRun applyFilter(const CardList& shown, const CardList& catalogue, bool wholeCatalogue,
                      const FilterQuery& query);

}  // namespace tessar
