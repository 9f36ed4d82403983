/*
 * Counts hands with whole numbers of unlimited size and divides by the count of all hands, so
 * nothing is rounded before percentText. The other chances all come from exactlyChance:
 * atLeastOneChance takes the complement of no hits, turnChances asks that for each turn, and
 * deckOdds gathers both kinds for a whole deck in one pass over its cards.
 */
#include "core/hand/hand_odds.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "core/analysis/statistics.h"

namespace tessar {

namespace {

mpz_class binomial(std::size_t n, std::size_t k) {
    mpz_class result;
    mpz_bin_uiui(result.get_mpz_t(), n, k);
    return result;
}

// Over the hands of `seen` cards from the deck, those with exactly `hits` marked cards.
mpz_class handsWith(std::size_t deckSize, std::size_t copies, std::size_t seen, std::size_t hits) {
    // These tests come before the subtraction below, whose unsigned operands would wrap if hits
    // exceeded seen. The marked copies must not outnumber the deck for the same reason.
    if (hits > copies || hits > seen || seen - hits > deckSize - copies) return 0;
    return binomial(copies, hits) * binomial(deckSize - copies, seen - hits);
}

Chance ofHands(const mpz_class& hands, const mpz_class& all) {
    Chance chance(hands, all);
    // GMP expects fractions in lowest terms for its arithmetic and comparisons, and the
    // constructor does not reduce them.
    chance.canonicalize();
    return chance;
}

}  // namespace

// For a deck of 4 with 2 marked cards, 2 seen and 1 hit: 2 * 2 hands out of 6, reduced to 2/3.
Chance exactlyChance(std::size_t deckSize, std::size_t copies, std::size_t seen, std::size_t hits) {
    // This also keeps the divisor from being zero, as there is at least one way to draw no more
    // cards than the deck has.
    seen = std::min(seen, deckSize);
    return ofHands(handsWith(deckSize, copies, seen, hits), binomial(deckSize, seen));
}

Chance atLeastOneChance(std::size_t deckSize, std::size_t copies, std::size_t seen) {
    return 1 - exactlyChance(deckSize, copies, seen, 0);
}

TurnChances turnChances(std::size_t deckSize, std::size_t copies, std::size_t handSize) {
    TurnChances turns;
    for (std::size_t t = 0; t < kOddsTurns; ++t) {
        // Turn t + 1: going first, t draws; going second, t + 1.
        turns.first[t] = atLeastOneChance(deckSize, copies, handSize + t);
        turns.second[t] = atLeastOneChance(deckSize, copies, handSize + t + 1);
    }
    return turns;
}

DeckOdds deckOdds(const CardList& deck, std::size_t handSize) {
    DeckOdds odds;
    std::size_t lands = 0;
    // Maps a name to its index in odds.cards; an index stays right when that vector grows and
    // moves its elements.
    std::unordered_map<std::string_view, std::size_t> cardOf;
    for (const Card* card : deck) {
        if (countsAsLand(*card)) ++lands;
        const auto [place, added] = cardOf.try_emplace(card->name(), odds.cards.size());
        if (added) odds.cards.push_back({card->name(), 0, {}});
        ++odds.cards[place->second].copies;
    }

    const std::size_t deckSize = deck.count();
    for (std::size_t k = 0; k <= handSize; ++k)
        odds.lands.push_back(exactlyChance(deckSize, lands, handSize, k));
    // The smaller bound keeps the index inside odds.lands: a hand of 3 adds up only 2 and 3 lands.
    for (std::size_t k = 2; k <= std::min<std::size_t>(4, handSize); ++k)
        odds.twoToFourLands += odds.lands[k];

    // Cards with as many copies have the same chances: a deck holds few different counts.
    std::map<std::size_t, TurnChances> byCopies;
    for (CardOdds& card : odds.cards) {
        auto [place, added] = byCopies.try_emplace(card.copies);
        if (added) place->second = turnChances(deckSize, card.copies, handSize);
        card.turns = place->second;
    }
    return odds;
}

std::size_t copiesNamed(const CardList& deck, std::string_view name) {
    return static_cast<std::size_t>(std::count_if(
        deck.begin(), deck.end(), [name](const Card* c) { return c->name() == name; }));
}

std::string percentText(const Chance& chance) {
    // Tenths of a percent, rounded half up: floor((2000 p + 1) / 2) for p = num / den.
    const mpz_class& num = chance.get_num();
    const mpz_class& den = chance.get_den();
    // For 2/3 this is (4000 + 3) / 6 = 667, printed as 66.7; the division drops the remainder,
    // which is the floor as chances are not negative.
    const mpz_class tenths = (2000 * num + den) / (2 * den);
    const mpz_class whole = tenths / 10;
    const mpz_class tenth = tenths % 10;
    return whole.get_str() + "." + tenth.get_str();
}

}  // namespace tessar
