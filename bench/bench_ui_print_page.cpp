// One printed sheet as tessar-cli sheets writes it: 15 card faces drawn from their steps and
// copied to their slots, with the mana symbols and with costs as centred text, and the page
// written into a PDF at the printer's resolution; the composing alone and one face beside it.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <string>
#include <vector>

#include "platform/paint/card_face_painter.h"
#include "platform/paint/sheet_pdf.h"

namespace tessar {
namespace {

// Fifteen well-formed cards with the longer texts a real list has.
CardList fifteenCards() {
    CardList deck;
    for (int i = 0; i < 15; ++i) {
        const std::string n = std::to_string(i);
        deck.append(Card("Card number " + n,
                         {"G", "2GG", "Summon Bear", "3/3",
                          "Trample\rWhen this card comes into play, each player draws a card and "
                          "then discards a card at random.",
                          "", "A. Painter", "U", n + "/15", "Bench"},
                         -1));
    }
    return deck;
}

void composeFifteenCardPage(benchmark::State& state) {
    const CardList deck = fifteenCards();
    const PageLayout layout = PageLayoutFor(false);
    const bool symbols = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(composePage(deck, 0, layout, symbols));
    state.SetLabel(symbols ? "mana symbols" : "costs as text");
}
BENCHMARK(composeFifteenCardPage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void writeFifteenCardPage(benchmark::State& state) {
    const CardList deck = fifteenCards();
    const PageLayout layout = PageLayoutFor(false);
    const bool symbols = state.range(0) != 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        SheetPdf pdf(buffer, layout);
        pdf.addPage(composePage(deck, 0, layout, symbols));
        pdf.finish();
        bytes = static_cast<std::size_t>(buffer.size());
    }
    state.SetLabel(symbols ? "mana symbols" : "costs as text");
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(writeFifteenCardPage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void drawOneFace(benchmark::State& state) {
    const CardList deck = fifteenCards();
    for (auto _ : state) benchmark::DoNotOptimize(DrawCardFace(deck.at(0), true));
}
BENCHMARK(drawOneFace)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessar

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
