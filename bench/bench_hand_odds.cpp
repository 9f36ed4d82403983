// The sample hand's exact odds of a 1,000-card deck: the land table and the by-turn chances of
// every card, for a deck of a few copies of each card and one of 1,000 different cards, and with
// every chance turned into its percentage text as the command line prints them. Each should
// take well under 16 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "core/catalogue/card.h"
#include "core/hand/hand_odds.h"
#include "core/hand/sample_hand.h"

namespace tessar {
namespace {

// 400 lands of 40 names, then spells of one to four copies each up to 1,000 cards.
const CardList& thousandCards() {
    static const CardList deck = [] {
        CardList cards;
        for (int i = 0; i < 400; ++i)
            cards.append(makeCard("Land " + std::to_string(i / 10),
                                  {"L", "", "Land", "", "", "", "", "C", "", "Ed"}, -1));
        for (int name = 0; cards.count() < 1000; ++name)
            for (int copy = 0; copy <= name % 4 && cards.count() < 1000; ++copy)
                cards.append(makeCard("Spell " + std::to_string(name),
                                      {"R", "1R", "Sorcery", "", "", "", "", "C", "", "Ed"}, -1));
        return cards;
    }();
    return deck;
}

// 1,000 different cards, one copy each, no land.
const CardList& thousandSingles() {
    static const CardList deck = [] {
        CardList cards;
        for (int i = 0; i < 1000; ++i)
            cards.append(makeCard("Spell " + std::to_string(i),
                                  {"R", "1R", "Sorcery", "", "", "", "", "C", "", "Ed"}, -1));
        return cards;
    }();
    return deck;
}

void oddsOfEveryCard(benchmark::State& state) {
    const CardList& deck = thousandCards();
    for (auto _ : state) benchmark::DoNotOptimize(deckOdds(deck, kOpeningHandSize));
    state.counters["cards"] = static_cast<double>(deckOdds(deck, kOpeningHandSize).cards.size());
}
BENCHMARK(oddsOfEveryCard)->Unit(benchmark::kMillisecond);

void oddsOfThousandDifferentCards(benchmark::State& state) {
    const CardList& deck = thousandSingles();
    for (auto _ : state) benchmark::DoNotOptimize(deckOdds(deck, kOpeningHandSize));
}
BENCHMARK(oddsOfThousandDifferentCards)->Unit(benchmark::kMillisecond);

void oddsOfEveryCardAsText(benchmark::State& state) {
    const CardList& deck = thousandCards();
    for (auto _ : state) {
        const DeckOdds odds = deckOdds(deck, kOpeningHandSize);
        std::size_t length = 0;
        for (const Chance& lands : odds.lands) length += percentText(lands).size();
        for (const CardOdds& card : odds.cards)
            for (std::size_t t = 0; t < kOddsTurns; ++t)
                length += percentText(card.turns.first[t]).size() +
                          percentText(card.turns.second[t]).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(oddsOfEveryCardAsText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessar

BENCHMARK_MAIN();
