// The three analysis passes over a generated list of 100,000 cards, beside a plain scan that
// only reads the same texts of the same cards.

#include <benchmark/benchmark.h>

#include <string_view>

#include "core/analysis/colour_slots.h"
#include "core/analysis/mana_slots.h"
#include "core/analysis/statistics.h"
#include "core/catalogue/corpus_generator.h"
#include "core/catalogue/spoiler_reader.h"

namespace tessar {
namespace {

constexpr std::size_t kCards = 100000;

const CardList& shownList() {
    static const CardList list = [] {
        CardList cards;
        readSpoilerText(generateSpoilerText(0, kCards, 1), "Generated", -1, cards);
        return cards;
    }();
    return list;
}

// Touches the name, cost, type and rarity of every card once.
void scanCards(benchmark::State& state) {
    const CardList& list = shownList();
    for (auto _ : state) {
        std::size_t sum = 0;
        for (std::size_t i = 0; i < list.count(); ++i) {
            const Card& card = list.at(i);
            sum += card.name().size() + card.field(1).size() + card.field(2).size() +
                   card.field(7).size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["cards"] = static_cast<double>(list.count());
}
BENCHMARK(scanCards)->Unit(benchmark::kMillisecond);

template <AnalysisPass (*Pass)(const CardList&)>
void runPass(benchmark::State& state) {
    const CardList& list = shownList();
    for (auto _ : state) {
        AnalysisPass pass = Pass(list);
        benchmark::DoNotOptimize(pass.lists.data());
    }
}
BENCHMARK(runPass<countStatistics>)->Name("countStatistics")->Unit(benchmark::kMillisecond);
BENCHMARK(runPass<layOutMana>)->Name("layOutMana")->Unit(benchmark::kMillisecond);
BENCHMARK(runPass<sortByColour>)->Name("sortByColour")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessar

BENCHMARK_MAIN();
