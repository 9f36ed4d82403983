// The analysis windows at 100,000 and 1,000,000 cards, each timed as its button opens it from
// hidden until the count is back and its list boxes are filled, laid out and painted:
// Statistics on a list other than the one it counted last (the shown list and a deck of every
// card in turn), Mana slots and Deck colors on that deck after a card was added to it; and
// coming back to Statistics with the shown list unchanged. Each also shows as stall_ms the
// longest the window thread was kept from its event loop meanwhile (a timer asks every
// millisecond). Every large block comes fresh from the system, as at the first opening in a
// running program. Beside them, the passes alone and a plain scan that only reads the texts
// Statistics reads.

#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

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

// The count back and shown, then laid out and painted.
void showCounted(AnalysisWindow& window) {
    while (window.counting()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    layOutAndPaint(window);
}

// The longest stretch between start() and stop() in which the event loop of the window thread
// did not run: a timer there notes the time every millisecond.
class StallWatch {
public:
    StallWatch() {
        m_ping.setTimerType(Qt::PreciseTimer);
        m_ping.setInterval(1);
        QObject::connect(&m_ping, &QTimer::timeout, [this] { mark(); });
    }
    void start() {
        m_longest = 0;
        m_last = 0;
        m_clock.start();
        m_ping.start();
    }
    void stop() {
        mark();
        m_ping.stop();
        m_total += m_longest;
        ++m_stretches;
    }
    // The mean over the stretches watched, in milliseconds.
    void report(benchmark::State& state) const {
        if (m_stretches > 0)
            state.counters["stall_ms"] = static_cast<double>(m_total) / 1e6 / m_stretches;
    }

private:
    void mark() {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_ping;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
    qint64 m_last = 0;
    qint64 m_total = 0;
    int m_stretches = 0;
};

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

// Opens the window from hidden as `open` does, after `change` (untimed) has made the list it
// counts differ from the one it counted last, until the user sees it counted.
template <typename Window, typename Change>
void timeOpening(benchmark::State& state, Window& window, Change change) {
    StallWatch stalls;
    for (auto _ : state) {
        state.PauseTiming();
        window.hide();
        QApplication::processEvents();
        const auto open = change();
        state.ResumeTiming();
        stalls.start();
        open();
        // The offscreen platform may make the window the active one only later.
        window.FormActivate();
        showCounted(window);
        stalls.stop();
    }
    stalls.report(state);
    window.hide();
}

// Each time on the list the window did not count last: the shown list, then the deck.
void statisticsOpen(benchmark::State& state) {
    Tstatsf& statsf = bench::formsWithWholeDeck(sizeOf(state)).statsf();
    bool ofDeck = false;
    timeOpening(state, statsf, [&] {
        ofDeck = !ofDeck;
        return [&statsf, deck = ofDeck] {
            if (deck)
                statsf.showCountingDeck();
            else
                statsf.showCountingShownList();
        };
    });
    state.counters["listed"] = static_cast<double>(listed(statsf));
}

// Back to the window with the shown list as it was.
void statisticsReturn(benchmark::State& state) {
    Tstatsf& statsf = bench::largeCatalogueForms(sizeOf(state)).statsf();
    statsf.showCountingShownList();
    statsf.FormActivate();
    showCounted(statsf);
    StallWatch stalls;
    for (auto _ : state) {
        stalls.start();
        statsf.FormActivate();
        showCounted(statsf);
        stalls.stop();
    }
    stalls.report(state);
    state.counters["listed"] = static_cast<double>(listed(statsf));
    statsf.hide();
}

// A card added to the deck of every card, then the window opened on it.
template <typename Window>
void openOnChangedDeck(benchmark::State& state, Window& (ProgramForms::*window)() const,
                       void (Window::*open)()) {
    ProgramForms& forms = bench::formsWithWholeDeck(sizeOf(state));
    Window& shown = (forms.*window)();
    timeOpening(state, shown, [&] {
        forms.userf().AddCardToDeck(forms.tessarf().lidef().ptrAt(0));
        return [&shown, open] { (shown.*open)(); };
    });
}

void manaSlotsOpen(benchmark::State& state) {
    openOnChangedDeck(state, &ProgramForms::manaf, &Tmanaf::showLayingOut);
}

void deckColorsOpen(benchmark::State& state) {
    openOnChangedDeck(state, &ProgramForms::colorform, &Tcolorform::showModal);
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
    // A fixed threshold: every block of 128 KiB or more is mapped afresh and given back when
    // freed, so that no iteration reuses the memory an earlier one touched.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    return tessar::bench::runOffscreenBenchmarks(argc, argv);
}
