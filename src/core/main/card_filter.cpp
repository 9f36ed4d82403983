#include "core/main/card_filter.h"

#include <array>

#include "core/catalogue/card_field.h"
#include "core/catalogue/text.h"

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

// The query's test of a field's text, with its modes read once for a whole run.
class FieldTest {
public:
    explicit FieldTest(const FilterQuery& query)
        : m_terms(query.foldedTerms),
          m_begins(query.matchMode == kFilterBegins),
          m_all(query.andOrMode == kFilterAnd) {}

    // All terms match (and) or one does (or); the first term that decides ends the test.
    bool passes(std::string_view value) const {
        for (const std::string& term : m_terms)
            if (matches(value, term) != m_all) return !m_all;
        return m_all;
    }

private:
    // Fields up to this long are searched for a one-byte term byte by byte.
    static constexpr std::size_t kShortField = 16;

    bool matches(std::string_view value, const std::string& term) const {
        if (term.empty()) return false;
        if (m_begins) return startsWithFolded(value, term);
        if (term.size() == 1 && value.size() <= kShortField && onlyAsciiFoldsTo(term.front()))
            return holdsFolded(value, term.front());
        return containsFolded(value, term);
    }

    const std::vector<std::string>& m_terms;
    bool m_begins;
    bool m_all;
};

std::string_view comparedField(const Card& card, std::size_t index) {
    if (index >= card.fieldCount()) throw FilterError(card.name(), index);
    return card.fieldOrEmpty(index);
}

}  // namespace

bool CardPassesFilter(const Card& card, const FilterQuery& query) {
    return FieldTest(query).passes(comparedField(card, query.fieldIndex));
}

CardList filterCards(const CardList& source, const FilterQuery& query,
                     const std::function<void()>& cardDone) {
    const FieldTest test(query);
    CardList kept;
    // The field texts of consecutive cards lie apart in memory at uneven steps, which the
    // processor does not foresee: each card's text is asked for a few cards ahead.
    constexpr std::size_t kAhead = 16;
    const std::size_t count = source.count();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count)
            __builtin_prefetch(source.at(i + kAhead).fieldOrEmpty(query.fieldIndex).data());
        const Card& card = source.at(i);
        if (test.passes(comparedField(card, query.fieldIndex))) kept.append(card);
        if (cardDone) cardDone();
    }
    return kept;
}

FilterRun applyFilter(const CardList& shown, const CardList& catalogue, bool wholeCatalogue,
                      const FilterQuery& query, const std::function<void()>& cardDone) {
    try {
        return {filterCards(wholeCatalogue ? catalogue : shown, query, cardDone), {}};
    } catch (const FilterError& e) {
        std::optional<CardList> after;
        if (wholeCatalogue) after = catalogue;
        return {std::move(after), e};
    }
}

}  // namespace tessar
