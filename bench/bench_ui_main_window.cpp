// The main window's search and filter over a catalogue of 100,000 cards, measured through the
// window's own handlers (drop list model and table model updates included), each beside a plain
// scan over the same texts.

#include <cstring>

#include "large_catalogue_windows.h"
#include "platform/name_list_model.h"
#include "platform/radio_group.h"
#include "ui/main/details_panel.h"
#include "ui/main/main.h"
#include "ui/main/options_panel.h"

namespace tessar {
namespace {

std::size_t scanFor(const CardList& list, char letter, bool inName) {
    std::size_t hits = 0;
    for (const Card* card : list) {
        const std::string_view text = inName ? card->name() : card->fieldOrEmpty(0);
        hits += std::memchr(text.data(), letter, text.size()) != nullptr;
    }
    return hits;
}

void searchOneLetter(benchmark::State& state) {
    Ttessarf& window = bench::largeCatalogueForms().tessarf();
    DetailsPanel* details = window.detailsPanel();
    details->rg1()->setItemIndex(1);
    for (auto _ : state) {
        // Typing "a" after an empty box: one search, most names match.
        details->Edit1()->blockSignals(true);
        details->Edit1()->setText(QStringLiteral("a"));
        details->Edit1()->blockSignals(false);
        window.Edit1Change();
    }
    state.counters["matches"] = static_cast<double>(details->lbdModel()->rowCount());
}
BENCHMARK(searchOneLetter)->Unit(benchmark::kMillisecond);

void scanNames(benchmark::State& state) {
    const CardList& list = bench::largeCatalogueForms().tessarf().lv1();
    for (auto _ : state) benchmark::DoNotOptimize(scanFor(list, 'a', true));
}
BENCHMARK(scanNames)->Unit(benchmark::kMillisecond);

void filterWholeCatalogue(benchmark::State& state) {
    Ttessarf& window = bench::largeCatalogueForms().tessarf();
    OptionsPanel* options = window.optionsPanel();
    options->RadioGroup1()->setItemIndex(0);
    options->RadioGroup2()->setItemIndex(1);
    options->Edit2()->setText(QStringLiteral("e"));
    for (auto _ : state) window.bapplyClick();
    state.counters["kept"] = static_cast<double>(window.lv1().count());
    window.bdefClick();
}
BENCHMARK(filterWholeCatalogue)->Unit(benchmark::kMillisecond);

void scanColours(benchmark::State& state) {
    const CardList& list = bench::largeCatalogueForms().tessarf().lidef();
    for (auto _ : state) benchmark::DoNotOptimize(scanFor(list, 'e', false));
}
BENCHMARK(scanColours)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessar

int main(int argc, char** argv) {
    return tessar::bench::runOffscreenBenchmarks(argc, argv);
}
