/*
 * Sorts card positions into type and rarity lists in one pass, and answers the land question with
 * the same prefix test, so the two agree. The list indexes used here follow the caption order in
 * the header and must change with it.
 */
#include "core/analysis/statistics.h"

#include <array>
#include <string_view>

#include "core/catalogue/card_field.h"
#include "core/catalogue/text.h"

namespace tessar {

namespace {

constexpr std::array<std::string_view, 6> kTypePrefixes{"Creat", "Inst", "Sorce",
                                                        "Ench",  "Arti", "Land"};
constexpr std::size_t kLands = 5;
constexpr std::size_t kElse = 6;
constexpr std::array<char, 3> kRarities{'R', 'U', 'C'};

// The prefixes begin with six different letters, so the first letter names the only one that
// can match; this runs once per card of a shown list of up to 100,000.
std::size_t typeList(std::string_view type) {
    if (type.empty()) return kElse;
    // "Legend" matches the L of "Land" but not the whole prefix, so it goes straight to list 6;
    // comparison is case-sensitive.
    for (std::size_t i = 0; i < kTypePrefixes.size(); ++i)
        if (type[0] == kTypePrefixes[i][0]) return type.starts_with(kTypePrefixes[i]) ? i : kElse;
    return kElse;
}

}  // namespace

AnalysisPass countStatistics(const CardList& list) {
    AnalysisPass pass = emptyPass(kStatisticsCaptions);
    const bool whole =
        visitCards(list, pass, [](std::size_t position, const Card& card, PartLists& lists) {
            const std::string_view type = card.field(fieldIndex(CardField::TypeClass));
            lists[typeList(type)].push_back(position);

            // The type position is pushed before this read, so a card with a type but no rarity
            // field is already listed when field throws.
            const std::string_view rarity = trimControls(card.field(fieldIndex(CardField::Rarity)));
            if (rarity.size() != 1) return;
            // Rarity lists follow kElse: R is list 7, U is 8 and C is 9.
            for (std::size_t i = 0; i < kRarities.size(); ++i)
                if (rarity[0] == kRarities[i]) lists[kElse + 1 + i].push_back(position);
        });
    if (whole)
        for (AnalysisList& l : pass.lists)
            l.label = UserMessage{"%1", {std::to_string(l.cards.size())}};
    return pass;
}

bool countsAsLand(const Card& card) {
    return typeList(card.fieldOrEmpty(fieldIndex(CardField::TypeClass))) == kLands;
}

}  // namespace tessar
