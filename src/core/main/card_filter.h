#pragma once
// Which cards the filter keeps: the terms taken from the filter text, the field each choice
// compares, the begins-with / contains and and / or tests over that field, and what the table
// shows after a run.

#include <array>
#include <cstddef>
#include <cstdint>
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
inline constexpr int kFilterFields = 6;
std::size_t filterFieldIndex(int item);

struct FilterQuery {
    std::size_t fieldIndex;
    std::vector<std::string> foldedTerms;  // every letter already case-folded
    int matchMode;                         // kFilterBegins or kFilterContains
    int andOrMode;                         // kFilterAnd or kFilterOr
};

FilterQuery makeFilterQuery(int fieldItem, std::string_view text, int matchMode, int andOrMode);

// Each card's filter fields in a word each, for the runs whose terms the words decide: what the
// field holds (NameKeys::keyOf), for "In the text", and how it begins (startKey), for "Begins
// with". Such a run reads a word per card instead of the field. Made once for the catalogue,
// which never changes.
class FilterKeys {
public:
    // The word of a card that lacks the field.
    static constexpr std::uint64_t kNoField = ~std::uint64_t{0};
    // The start of a text whose first bytes are not all ASCII.
    static constexpr std::uint64_t kUnknownStart = std::uint64_t{0xFE} << 56;
    // A text's first bytes, up to this many, make its start; their count stands above them.
    static constexpr std::size_t kStartBytes = 7;
    static constexpr int kStartCountShift = 56;

    explicit FilterKeys(const CardList& list);

    // The first kStartBytes bytes of an ASCII text, A-Z folded, from the lowest byte up, and
    // their count in the top byte; kUnknownStart when one of them is not ASCII.
    static std::uint64_t startKey(std::string_view text);

    // The stamp of the list they were made from.
    std::uint64_t stamp() const { return m_stamp; }
    // The words of card field `index` for a run in `matchMode`, one per position of the list;
    // null for a field the filter does not compare.
    const std::uint64_t* of(std::size_t index, int matchMode) const;

private:
    std::array<std::vector<std::uint64_t>, kFilterFields> m_holds;
    std::array<std::vector<std::uint64_t>, kFilterFields> m_starts;
    std::uint64_t m_stamp;
};

// Whether the card's field passes the terms; an empty term or an empty field never matches.
// Throws FilterError when the card lacks the field.
bool CardPassesFilter(const Card& card, const FilterQuery& query);

// The cards of `source` that pass, in their order. Long lists are tested in consecutive parts
// on the allowed threads; the outcome is that of one scan from the first card to the last: the
// FilterError thrown is that of the first card lacking the field. `keys` serve only when made
// from `source` (or a copy of it); the outcome is the same with them or without.
CardList filterCards(const CardList& source, const FilterQuery& query,
                     const FilterKeys* keys = nullptr);

struct FilterRun {
    // What the table shows afterwards.
    enum class Shown { kAsBefore, kKept, kCatalogue };
    Shown shown = Shown::kAsBefore;
    // The FilterError that ended the run early; none when the run went through.
    std::optional<FilterError> error;
    // The cards examined before the run ended: all of them, or those before the card that
    // stopped it (where the progress bar stays).
    std::size_t examined = 0;
};

// The filter's runs, one after the other. The positions a run keeps lie in room that serves the
// next runs too, so that a run over a long list writes into memory touched before.
class CardFilter {
public:
    // A run over the shown cards, or over the whole catalogue when `wholeCatalogue`: the table
    // then shows the cards that pass. A run that stops at a card keeps the table as it was,
    // except that a run over the whole catalogue leaves the catalogue shown. `keys`, as for
    // filterCards, serve a run over the list they were made from. No list changes: show() does
    // that.
    FilterRun apply(const CardList& shown, const CardList& catalogue, bool wholeCatalogue,
                    const FilterQuery& query, const FilterKeys* keys = nullptr);
    // Makes `table` show what the last run (`run`) tells, in the memory `table` holds. The lists
    // that run read must not have changed since; `table` may be one of them.
    void show(const FilterRun& run, CardList& table, const CardList& catalogue) const;

private:
    // Tests the cards of `source` in order and returns how many it examined.
    std::size_t scan(const CardList& source, const FilterQuery& query, const FilterKeys* keys);

    // The positions that passed, part after part; the last run used the first m_parts of them.
    std::vector<std::vector<std::size_t>> m_kept;
    std::size_t m_parts = 0;
    const CardList* m_source = nullptr;
};

}  // namespace tessar
