// Decks against a generated catalogue of 100,000 and 1,000,000 cards, through the catalogue's
// name index that the program makes once after loading: a 1,000-line deck loaded through the
// shown Deck Creator's "Load deck" dialog, from Return until the window shows it, beside the
// dialog answered with Escape; a 1,000,000-line deck read and looked up, and then put in name
// order with the desktop's own collation. Beside them, making the index itself (part of the
// start).

#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/catalogue/text.h"
#include "core/deck/deck_file.h"
#include "core/deck/deck_list.h"
#include "large_catalogue_windows.h"
#include "platform/text/deck_collation.h"
#include "platform/widgets/qt_dialogs.h"
#include "ui/deck/deck.h"
#include "ui/main/main.h"

namespace tessar {
namespace {

std::size_t sizeOf(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

// `lines` catalogue names in a scattered order, in upper case with blanks around some, and one
// in 50 naming no card, as a deck edited by hand might be; written once per size and length.
QString deckFile(std::size_t cards, std::size_t lines) {
    bench::LargeCatalogueWindows& windows = bench::largeCatalogueWindows(cards);
    const QString path = windows.folder.filePath(QStringLiteral("deck-%1.tsd").arg(lines));
    if (QFile::exists(path)) return path;
    const CardList& lidef = windows.forms->tessarf().lidef();
    std::string text;
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < lines; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const std::string_view name = lidef.at((seed >> 4) % lidef.count()).name();
        if (i % 50 == 0) {
            text += "No Such Card";
        } else if (i % 7 == 0) {
            text += "  ";
            for (const char c : name) text += upperAscii(c);
            text += ' ';
        } else {
            text += name;
        }
        text += "\r\n";
    }
    // Saved as the program saves decks: in Windows-1252 when every name has its characters there.
    if (fitsCp1252(text)) text = utf8ToCp1252(text);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), std::ssize(text)) < 0)
        qFatal("cannot write the deck file");
    return path;
}

// Answers the real "Load deck" dialog of a Deck Creator on the screen: the file's name typed,
// then `key`, timed from the key until the window has painted what follows. The Deck Creator is
// one of its own, asking Qt's dialogs.
void answerLoadDialog(benchmark::State& state, Qt::Key key) {
    const QString file = deckFile(sizeOf(state), 1000);
    bench::LargeCatalogueWindows& windows = bench::largeCatalogueWindows(sizeOf(state));
    QtDialogs dialogs;
    Tuserf userf(windows.forms->forms(), dialogs, windows.folder.path());
    userf.showInFront();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) qFatal("no file dialog");
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(file);
            state.ResumeTiming();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(name, &press);
            QApplication::sendEvent(name, &release);
        });
        userf.bloadClick();
        QApplication::processEvents();
        userf.repaint();
    }
    state.counters["deck"] = static_cast<double>(userf.deck().count());
}

// What the user waits for: Return in "Load deck" until the Deck Creator shows the deck.
void loadThousandLineDeck(benchmark::State& state) {
    answerLoadDialog(state, Qt::Key_Return);
}

// The floor beside it: Escape in the same dialog, and the window shown again as it was.
void cancelLoadDialog(benchmark::State& state) {
    answerLoadDialog(state, Qt::Key_Escape);
}

void readMillionLineDeck(benchmark::State& state) {
    const std::filesystem::path file = deckFile(sizeOf(state), 1000000).toStdString();
    const CatalogueIndex& names =
        bench::largeCatalogueForms(sizeOf(state)).tessarf().catalogueNames();
    for (auto _ : state) benchmark::DoNotOptimize(readDeckFile(file, names));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 1000000));
}

// The whole load of the core: reading, look-up, and the deck put in name order.
void orderMillionLineDeck(benchmark::State& state) {
    const std::filesystem::path file = deckFile(sizeOf(state), 1000000).toStdString();
    const CatalogueIndex& names =
        bench::largeCatalogueForms(sizeOf(state)).tessarf().catalogueNames();
    DeckList deck(deckNameLess(), deckNameSort());
    for (auto _ : state) {
        deck.assign(readDeckFile(file, names));
        benchmark::DoNotOptimize(deck.count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 1000000));
}

void makeCatalogueIndex(benchmark::State& state) {
    const CardList& lidef = bench::largeCatalogueForms(sizeOf(state)).tessarf().lidef();
    for (auto _ : state) benchmark::DoNotOptimize(CatalogueIndex(lidef));
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(loadThousandLineDeck)->Apply(sizes);
BENCHMARK(cancelLoadDialog)->Apply(sizes);
BENCHMARK(readMillionLineDeck)->Apply(sizes);
BENCHMARK(orderMillionLineDeck)->Apply(sizes);
BENCHMARK(makeCatalogueIndex)->Apply(sizes);

}  // namespace
}  // namespace tessar

int main(int argc, char** argv) {
    return tessar::bench::runOffscreenBenchmarks(argc, argv);
}
