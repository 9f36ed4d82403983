// The Statistics window recounting a shown list of 100,000 cards (its ten list boxes refilled
// included), the Mana slots and Deck colors passes over the same cards, and a plain scan that
// only reads the texts they read.

#include "core/analysis/colour_slots.h"
#include "core/analysis/mana_slots.h"
#include "core/catalogue/text.h"
#include "large_catalogue_windows.h"
#include "ui/analysis/stats.h"
#include "ui/main/main.h"

namespace tessar {
namespace {

// Reads what the Statistics count reads of every card: its name, the first letter of its type
// and its trimmed rarity.
void scanCards(benchmark::State& state) {
    const CardList& list = bench::largeCatalogueForms().tessarf().lv1();
    for (auto _ : state) {
        std::size_t sum = 0;
        for (std::size_t i = 0; i < list.count(); ++i) {
            const Card& card = list.at(i);
            const std::string_view type = card.field(2);
            sum += card.name().size() + (type.empty() ? 0 : static_cast<unsigned char>(type[0])) +
                   trimControls(card.field(7)).size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["cards"] = static_cast<double>(list.count());
}
BENCHMARK(scanCards)->Unit(benchmark::kMillisecond);

void statisticsRecount(benchmark::State& state) {
    Tstatsf& statsf = bench::largeCatalogueForms().statsf();
    statsf.showCountingShownList();
    for (auto _ : state) statsf.FormActivate();
    std::size_t listed = 0;
    for (const ListBox* list : statsf.lists()) listed += static_cast<std::size_t>(list->count());
    state.counters["listed"] = static_cast<double>(listed);
    statsf.hide();
}
BENCHMARK(statisticsRecount)->Unit(benchmark::kMillisecond);

template <AnalysisPass (*Pass)(const CardList&)>
void runPass(benchmark::State& state) {
    const CardList& list = bench::largeCatalogueForms().tessarf().lv1();
    for (auto _ : state) {
        AnalysisPass pass = Pass(list);
        benchmark::DoNotOptimize(pass.lists.data());
    }
}
BENCHMARK(runPass<layOutMana>)->Name("layOutMana")->Unit(benchmark::kMillisecond);
BENCHMARK(runPass<sortByColour>)->Name("sortByColour")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessar

int main(int argc, char** argv) {
    return tessar::bench::runOffscreenBenchmarks(argc, argv);
}
