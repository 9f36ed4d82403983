#include "core/main/card_filter.h"

#include <algorithm>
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
    for (std::string& term : query.foldedTerms) term = foldAscii(term);
    return query;
}

bool CardPassesFilter(const Card& card, const FilterQuery& query) {
    if (query.fieldIndex >= card.fieldCount()) throw FilterError(card.name(), query.fieldIndex);
    const std::string_view value = card.field(query.fieldIndex);
    const auto matches = [&](const std::string& term) {
        if (term.empty()) return false;
        return query.matchMode == kFilterBegins ? startsWithFolded(value, term)
                                                : containsFolded(value, term);
    };
    const auto& terms = query.foldedTerms;
    return query.andOrMode == kFilterAnd ? std::all_of(terms.begin(), terms.end(), matches)
                                         : std::any_of(terms.begin(), terms.end(), matches);
}

CardList filterCards(const CardList& source, const FilterQuery& query,
                     const std::function<void()>& cardDone) {
    CardList kept;
    for (const Card* card : source) {
        if (CardPassesFilter(*card, query)) kept.append(*card);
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
        return {std::move(after), e.what()};
    }
}

}  // namespace tessar
