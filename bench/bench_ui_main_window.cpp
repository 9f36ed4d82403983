// What the user waits for in the shown main window at 100,000 and 1,000,000 cards: one letter
// typed in each search mode, Backspace to an empty box, a filter over the whole catalogue and
// "Default", each through the window's own handler and followed by painting the window (table
// and drop list) at once; the table's cells repainted by themselves. Beside them, the floor: a
// plain scan over the same names.

#include <QLineEdit>
#include <cstring>

#include "core/main/name_search.h"
#include "large_catalogue_windows.h"
#include "platform/widgets/card_table.h"
#include "platform/widgets/name_list_model.h"
#include "platform/widgets/radio_group.h"
#include "support/find_control.h"
#include "ui/main/details_panel.h"
#include "ui/main/main.h"
#include "ui/main/options_panel.h"

namespace tessar {
namespace {

using test::control;

// The main window over a generated catalogue of the benchmark's size, shown and painted.
Ttessarf& shownWindow(const benchmark::State& state) {
    Ttessarf& window =
        bench::largeCatalogueForms(static_cast<std::size_t>(state.range(0))).tessarf();
    if (!window.isVisible()) {
        window.show();
        QApplication::processEvents();
    }
    return window;
}

// The box goes from `before` (searched, shown and painted untimed) to `after`: the search,
// the drop list and the table as the user then sees them. Each time the box first holds a
// text that begins neither, so that `before` is searched afresh and not narrowed from the last
// time round.
void typeInSearchBox(benchmark::State& state, int mode, const char* before, const char* after) {
    Ttessarf& window = shownWindow(state);
    DetailsPanel* details = control<DetailsPanel>(window, "Panel1");
    details->rg1()->setItemIndex(mode);
    for (auto _ : state) {
        state.PauseTiming();
        details->Edit1()->setText(QStringLiteral("#"));
        details->Edit1()->setText(QString::fromLatin1(before));
        window.repaint();
        state.ResumeTiming();
        details->Edit1()->setText(QString::fromLatin1(after));
        window.repaint();
    }
    state.counters["matches"] = static_cast<double>(details->lbdModel()->rowCount());
    details->Edit1()->setText(QString());
}

// "Color", "In the text", e: keeps most cards.
void filterWholeCatalogue(benchmark::State& state) {
    Ttessarf& window = shownWindow(state);
    OptionsPanel* options = control<OptionsPanel>(window, "Panel2");
    options->RadioGroup1()->setItemIndex(0);
    options->RadioGroup2()->setItemIndex(1);
    options->Edit2()->setText(QStringLiteral("e"));
    for (auto _ : state) {
        window.bapplyClick();
        window.repaint();
    }
    state.counters["kept"] = static_cast<double>(window.lv1().count());
    window.bdefClick();
}

// "Default" after a filter that kept a few cards.
void defaultAfterFilter(benchmark::State& state) {
    Ttessarf& window = shownWindow(state);
    OptionsPanel* options = control<OptionsPanel>(window, "Panel2");
    options->RadioGroup1()->setItemIndex(3);
    options->RadioGroup2()->setItemIndex(0);
    options->Edit2()->setText(QStringLiteral("r"));
    for (auto _ : state) {
        state.PauseTiming();
        window.bapplyClick();
        window.repaint();
        state.ResumeTiming();
        window.bdefClick();
        window.repaint();
    }
    state.counters["shown"] = static_cast<double>(window.lv1().count());
}

// The card table's visible cells painted once more, as after scrolling by a page.
void repaintTable(benchmark::State& state) {
    QWidget* cells = control<CardTable>(shownWindow(state), "lv1")->viewport();
    for (auto _ : state) cells->repaint();
}

// The floor: every shown name looked at once for the letter, nothing else.
void scanNames(benchmark::State& state) {
    const CardList& list = shownWindow(state).lv1();
    for (auto _ : state) {
        std::size_t hits = 0;
        for (std::size_t i = 0; i < list.count(); ++i) {
            const std::string_view name = list.at(i).name();
            hits += std::memchr(name.data(), 's', name.size()) != nullptr;
        }
        benchmark::DoNotOptimize(hits);
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

// A first letter into an empty box (a search over the whole shown list), a further letter
// (the search narrows what the letter before found) and Backspace to an empty box.
BENCHMARK_CAPTURE(typeInSearchBox, firstLetterBegins, kSearchBegins, "", "s")->Apply(sizes);
BENCHMARK_CAPTURE(typeInSearchBox, firstLetterContains, kSearchContains, "", "s")->Apply(sizes);
BENCHMARK_CAPTURE(typeInSearchBox, furtherLetterBegins, kSearchBegins, "s", "st")->Apply(sizes);
BENCHMARK_CAPTURE(typeInSearchBox, furtherLetterContains, kSearchContains, "s", "st")->Apply(sizes);
BENCHMARK_CAPTURE(typeInSearchBox, backspaceToEmpty, kSearchContains, "s", "")->Apply(sizes);
BENCHMARK(filterWholeCatalogue)->Apply(sizes);
BENCHMARK(defaultAfterFilter)->Apply(sizes);
BENCHMARK(repaintTable)->Apply(sizes);
BENCHMARK(scanNames)->Apply(sizes);

}  // namespace
}  // namespace tessar

int main(int argc, char** argv) {
    return tessar::bench::runOffscreenBenchmarks(argc, argv);
}
