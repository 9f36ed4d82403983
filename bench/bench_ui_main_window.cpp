// What the user waits for in the shown main window at 100,000 and 1,000,000 cards: one letter
// typed in each search mode, Backspace to an empty box, a filter over the whole catalogue,
// "Default" and "Add card", each through the window's own handler and followed by painting the
// window (table and drop list) at once; the table's cells repainted by themselves. Beside them,
// the floors: a plain scan on one thread over the same names, or over the filtered field.

#include <QLineEdit>
#include <cstring>

#include "core/main/card_filter.h"
#include "core/main/name_search.h"
#include "large_catalogue_windows.h"
#include "platform/widgets/card_table.h"
#include "platform/widgets/name_list_model.h"
#include "platform/widgets/radio_group.h"
#include "support/find_control.h"
#include "ui/deck/deck.h"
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

// The box goes from `before` (typed a letter at a time, searched, shown and painted untimed)
// to `after`: the search, the drop list and the table as the user then sees them. Each time
// the box first holds a text that begins neither, so that `before` is searched afresh and not
// narrowed from the last time round.
void typeInSearchBox(benchmark::State& state, int mode, const char* before, const char* after) {
    Ttessarf& window = shownWindow(state);
    DetailsPanel* details = control<DetailsPanel>(window, "Panel1");
    details->rg1()->setItemIndex(mode);
    for (auto _ : state) {
        state.PauseTiming();
        details->Edit1()->setText(QStringLiteral("#"));
        const QString typed = QString::fromLatin1(before);
        for (qsizetype letters = 0; letters <= typed.size(); ++letters)
            details->Edit1()->setText(typed.left(letters));
        window.repaint();
        state.ResumeTiming();
        details->Edit1()->setText(QString::fromLatin1(after));
        window.repaint();
    }
    state.counters["matches"] = static_cast<double>(details->lbdModel()->rowCount());
    details->Edit1()->setText(QString());
}

// A filter over the whole catalogue by the field of `item`, in `mode`, with `text`.
void filterWholeCatalogue(benchmark::State& state, int item, int mode, const char* text) {
    Ttessarf& window = shownWindow(state);
    OptionsPanel* options = control<OptionsPanel>(window, "Panel2");
    options->RadioGroup1()->setItemIndex(item);
    options->RadioGroup2()->setItemIndex(mode);
    options->Edit2()->setText(QString::fromLatin1(text));
    // As a while after the start: the catalogue's keys are made.
    (void)window.filterKeys();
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

// "Add card" with the Deck Creator shown: the current card goes into the deck, which both
// windows then show.
void addCardToDeck(benchmark::State& state) {
    Ttessarf& window = shownWindow(state);
    Tuserf& deck = bench::largeCatalogueForms(static_cast<std::size_t>(state.range(0))).userf();
    deck.showInFront();
    window.showCardAt(window.lv1().count() / 2);
    QApplication::processEvents();
    for (auto _ : state) {
        window.baddClick();
        window.repaint();
        deck.repaint();
    }
    state.counters["deck"] = static_cast<double>(deck.deck().count());
    deck.bclearClick();
    deck.hide();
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

// The words of the catalogue's filter fields, made on a thread after loading; until they are
// made, a filter reads the fields themselves.
void makeFilterKeys(benchmark::State& state) {
    const CardList& catalogue = shownWindow(state).lidef();
    for (auto _ : state) benchmark::DoNotOptimize(FilterKeys(catalogue));
}

// The floor of a filter: the field of every card of the catalogue looked at once for the byte.
void scanField(benchmark::State& state, std::size_t field, char byte) {
    const CardList& list = shownWindow(state).lidef();
    for (auto _ : state) {
        std::size_t hits = 0;
        for (const Card* card : list) {
            const std::string_view text = card->fieldOrEmpty(field);
            hits += std::memchr(text.data(), byte, text.size()) != nullptr;
        }
        benchmark::DoNotOptimize(hits);
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

// A first letter into an empty box (a search over the whole shown list), a further letter
// (the search narrows what the letter before found), Backspace to one letter and Backspace to
// an empty box.
BENCHMARK_CAPTURE(typeInSearchBox, firstLetterBegins, kSearchBegins, "", "s")->Apply(sizes);
BENCHMARK_CAPTURE(typeInSearchBox, firstLetterContains, kSearchContains, "", "s")->Apply(sizes);
BENCHMARK_CAPTURE(typeInSearchBox, furtherLetterBegins, kSearchBegins, "s", "st")->Apply(sizes);
BENCHMARK_CAPTURE(typeInSearchBox, furtherLetterContains, kSearchContains, "s", "st")->Apply(sizes);
BENCHMARK_CAPTURE(typeInSearchBox, backspaceToOneLetter, kSearchContains, "st", "s")->Apply(sizes);
BENCHMARK_CAPTURE(typeInSearchBox, backspaceToEmpty, kSearchContains, "s", "")->Apply(sizes);
// "Type", "Begins with", summon keeps the creatures (nearly half); "Color", "In the text", e
// keeps most cards.
BENCHMARK_CAPTURE(filterWholeCatalogue, typeBeginsWithSummon, 2, kFilterBegins, "summon")
    ->Apply(sizes);
BENCHMARK_CAPTURE(filterWholeCatalogue, colourHoldsE, 0, kFilterContains, "e")->Apply(sizes);
BENCHMARK(defaultAfterFilter)->Apply(sizes);
BENCHMARK(makeFilterKeys)->Apply(sizes);
BENCHMARK(addCardToDeck)->Apply(sizes);
BENCHMARK(repaintTable)->Apply(sizes);
BENCHMARK(scanNames)->Apply(sizes);
BENCHMARK_CAPTURE(scanField, typeHoldsS, 2, 'S')->Apply(sizes);
BENCHMARK_CAPTURE(scanField, colourHoldsE, 0, 'e')->Apply(sizes);

}  // namespace
}  // namespace tessar

int main(int argc, char** argv) {
    return tessar::bench::runOffscreenBenchmarks(argc, argv);
}
