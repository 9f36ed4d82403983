#include "core/main/card_filter.h"

#include <array>

#include "core/catalogue/card_field.h"
#include "core/catalogue/text.h"
#include "core/parallel/work_parts.h"

namespace tessar {

std::vector<std::string> FilterTerms(std::string_view text) {
    std::vector<std::string> terms;
    for (;;) {
        const std::size_t at = text.find('@');
        terms.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return terms;
        text.remove_prefix(at + 1);
    }
}

std::size_t filterFieldIndex(int item) {
    static constexpr std::array<CardField, 6> kFields{CardField::CardColor, CardField::ManaCost,
                                                      CardField::TypeClass, CardField::Rarity,
                                                      CardField::Edition,   CardField::CardText};
    return fieldIndex(kFields.at(static_cast<std::size_t>(item)));
}

FilterQuery makeFilterQuery(int fieldItem, std::string_view text, int matchMode, int andOrMode) {
    FilterQuery query{filterFieldIndex(fieldItem), FilterTerms(text), matchMode, andOrMode};
    for (std::string& term : query.foldedTerms) term = foldText(term);
    return query;
}

namespace {

// Whether `text` holds the byte, `folded` being A-Z folded. Every byte is looked at, with no
// branch to mispredict: over short fields that costs less than a search, which stops early.
bool holdsFolded(std::string_view text, char folded) {
    const char upper = upperAscii(folded);
    bool found = false;
    for (const char c : text) found |= (c == folded) | (c == upper);
    return found;
}

// The query's test of a field's text, with its modes and terms looked at once for a whole run.
class FieldTest {
public:
    explicit FieldTest(const FilterQuery& query)
        : m_begins(query.matchMode == kFilterBegins), m_all(query.andOrMode == kFilterAnd) {
        for (const std::string& term : query.foldedTerms)
            m_terms.push_back({term, term.size() == 1 && onlyAsciiFoldsTo(term.front())});
    }

    // All terms match (and) or one does (or); the first term that decides ends the test.
    bool passes(std::string_view value) const {
        for (const Term& term : m_terms)
            if (matches(value, term) != m_all) return !m_all;
        return m_all;
    }

private:
    struct Term {
        std::string_view text;
        bool asciiByte;  // a single byte that no character outside ASCII folds to
    };

    // Fields up to this long are searched for a one-byte term byte by byte.
    static constexpr std::size_t kShortField = 16;

    bool matches(std::string_view value, const Term& term) const {
        if (term.text.empty()) return false;
        if (m_begins) return startsWithFolded(value, term.text);
        if (term.asciiByte && value.size() <= kShortField)
            return holdsFolded(value, term.text.front());
        return containsFolded(value, term.text);
    }

    std::vector<Term> m_terms;
    bool m_begins;
    bool m_all;
};

std::string_view comparedField(const Card& card, std::size_t index) {
    if (index >= card.fieldCount()) throw FilterError(card.name(), index);
    return card.fieldOrEmpty(index);
}

// A list shorter than this is tested on the calling thread alone.
constexpr std::size_t kCardsPerPart = 16384;

// What the test of a list found: the positions that pass, part after part, and the number of
// cards examined: all of them, or those before the first card lacking the field.
struct Scan {
    std::vector<std::vector<std::size_t>> kept;
    std::size_t examined = 0;
};

Scan scanCards(const CardList& source, const FilterQuery& query) {
    const FieldTest test(query);
    const std::size_t field = query.fieldIndex;
    const std::vector<WorkPart> parts = splitPositions(source.count(), kCardsPerPart);
    Scan scan{std::vector<std::vector<std::size_t>>(parts.size()), source.count()};
    // Where each part stopped: its end, or the first card there lacking the field.
    std::vector<std::size_t> stops(parts.size());
    runParts(parts, [&](const WorkPart& part) {
        std::vector<std::size_t>& kept = scan.kept[part.index];
        // Room for every card of the part: the positions are never moved while they grow.
        kept.reserve(part.end - part.begin);
        const auto cards = source.begin();
        // The field texts of consecutive cards lie apart in memory at uneven steps, which the
        // processor does not foresee: each card's text is asked for a few cards ahead.
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = part.begin; i < part.end; ++i) {
            if (i + kAhead < part.end)
                __builtin_prefetch(cards[i + kAhead]->fieldOrEmpty(field).data());
            const Card& card = *cards[i];
            if (field >= card.fieldCount()) {
                stops[part.index] = i;
                return;
            }
            if (test.passes(card.fieldOrEmpty(field))) kept.push_back(i);
        }
        stops[part.index] = part.end;
    });
    // The first part that stopped early ends the run there, as one scan would.
    for (std::size_t p = 0; p < parts.size(); ++p)
        if (stops[p] < parts[p].end) {
            scan.examined = stops[p];
            break;
        }
    return scan;
}

// The cards at the scan's positions; throws the FilterError of the card that stopped it.
CardList keptCards(const CardList& source, const FilterQuery& query, const Scan& scan) {
    if (scan.examined < source.count())
        throw FilterError(source.at(scan.examined).name(), query.fieldIndex);
    return source.selection(scan.kept);
}

}  // namespace

bool CardPassesFilter(const Card& card, const FilterQuery& query) {
    return FieldTest(query).passes(comparedField(card, query.fieldIndex));
}

CardList filterCards(const CardList& source, const FilterQuery& query) {
    return keptCards(source, query, scanCards(source, query));
}

FilterRun applyFilter(const CardList& shown, const CardList& catalogue, bool wholeCatalogue,
                      const FilterQuery& query) {
    const CardList& source = wholeCatalogue ? catalogue : shown;
    const Scan scan = scanCards(source, query);
    try {
        return {keptCards(source, query, scan), {}, scan.examined};
    } catch (const FilterError& e) {
        std::optional<CardList> after;
        if (wholeCatalogue) after = catalogue;
        return {std::move(after), e, scan.examined};
    }
}

}  // namespace tessar
