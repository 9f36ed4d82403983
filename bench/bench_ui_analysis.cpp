// The analysis windows at 100,000 and 1,000,000 cards, each timed until its list boxes are
// filled, laid out and painted: Statistics opened on a list other than the one it counted last
// (the shown list and a deck of every card in turn) and coming back to it unchanged; Mana
// slots and Deck colors opened on that deck after a card was added to it. Beside them, the
// passes alone and a plain scan that only reads the texts Statistics reads.

#include <QApplication>

#include "core/analysis/colour_slots.h"
#include "core/analysis/mana_slots.h"
#include "core/catalogue/text.h"
#include "large_catalogue_windows.h"
#include "ui/analysis/colors.h"
#include "ui/analysis/mana.h"
#include "ui/analysis/stats.h"
#include "ui/deck/deck.h"
#include "ui/main/main.h"

namespace tessar {
namespace {

std::size_t sizeOf(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

// What the user then sees: the window's delayed layouts done and the window painted.
void layOutAndPaint(QWidget& window) {
    QApplication::processEvents();
    window.repaint();
}

std::size_t listed(const Tstatsf& statsf) {
    std::size_t rows = 0;
    for (const ListBox* list : statsf.lists()) rows += static_cast<std::size_t>(list->count());
    return rows;
}

// Reads what the Statistics count reads of every card: its name, the first letter of its type
// and its trimmed rarity.
void scanCards(benchmark::State& state) {
    const CardList& list = bench::largeCatalogueForms(sizeOf(state)).tessarf().lv1();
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

// Each time on the list the window did not count last: the shown list, then the deck.
void statisticsOpen(benchmark::State& state) {
    ProgramForms& forms = bench::formsWithWholeDeck(sizeOf(state));
    Tstatsf& statsf = forms.statsf();
    bool ofDeck = false;
    for (auto _ : state) {
        ofDeck = !ofDeck;
        if (ofDeck)
            statsf.showCountingDeck();
        else
            statsf.showCountingShownList();
        statsf.FormActivate();
        layOutAndPaint(statsf);
    }
    state.counters["listed"] = static_cast<double>(listed(statsf));
    statsf.hide();
}

// Back to the window with the shown list as it was.
void statisticsReturn(benchmark::State& state) {
    Tstatsf& statsf = bench::largeCatalogueForms(sizeOf(state)).statsf();
    statsf.showCountingShownList();
    layOutAndPaint(statsf);
    for (auto _ : state) {
        statsf.FormActivate();
        layOutAndPaint(statsf);
    }
    state.counters["listed"] = static_cast<double>(listed(statsf));
    statsf.hide();
}

// A card added to the deck of every card (untimed), then the window activated on it.
template <typename Window>
void openOnChangedDeck(benchmark::State& state, Window& (ProgramForms::*window)() const) {
    ProgramForms& forms = bench::formsWithWholeDeck(sizeOf(state));
    Window& shown = (forms.*window)();
    shown.show();
    for (auto _ : state) {
        state.PauseTiming();
        forms.userf().AddCardToDeck(forms.tessarf().lidef().ptrAt(0));
        state.ResumeTiming();
        shown.FormActivate();
        layOutAndPaint(shown);
    }
    shown.hide();
}

void manaSlotsOpen(benchmark::State& state) {
    openOnChangedDeck(state, &ProgramForms::manaf);
}

void deckColorsOpen(benchmark::State& state) {
    // The window sorts once per opening: each time it is opened anew.
    ProgramForms& forms = bench::formsWithWholeDeck(sizeOf(state));
    Tcolorform& colorform = forms.colorform();
    for (auto _ : state) {
        state.PauseTiming();
        colorform.hide();
        forms.userf().AddCardToDeck(forms.tessarf().lidef().ptrAt(0));
        state.ResumeTiming();
        colorform.show();
        colorform.FormActivate();
        layOutAndPaint(colorform);
    }
    colorform.hide();
}

template <AnalysisPass (*Pass)(const CardList&)>
void runPass(benchmark::State& state) {
    const CardList& list = bench::largeCatalogueForms(sizeOf(state)).tessarf().lv1();
    for (auto _ : state) {
        AnalysisPass pass = Pass(list);
        benchmark::DoNotOptimize(pass.lists.data());
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(scanCards)->Apply(sizes);
BENCHMARK(statisticsOpen)->Apply(sizes);
BENCHMARK(statisticsReturn)->Apply(sizes);
BENCHMARK(manaSlotsOpen)->Apply(sizes);
BENCHMARK(deckColorsOpen)->Apply(sizes);
BENCHMARK(runPass<countStatistics>)->Name("countStatistics")->Apply(sizes);
BENCHMARK(runPass<layOutMana>)->Name("layOutMana")->Apply(sizes);
BENCHMARK(runPass<sortByColour>)->Name("sortByColour")->Apply(sizes);

}  // namespace
}  // namespace tessar

int main(int argc, char** argv) {
    return tessar::bench::runOffscreenBenchmarks(argc, argv);
}
