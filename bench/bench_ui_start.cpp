// What the user waits for from the start of the program to its main window on the screen, less
// Qt's own start: the seven windows made over a generated catalogue of 100,000 and 1,000,000
// cards (read meanwhile) and the main window shown and painted, with the deck type registered
// by an earlier start. Beside it, the floor: the catalogue loaded alone.

#include <filesystem>

#include "core/catalogue/catalogue_loader.h"
#include "large_catalogue_windows.h"
#include "platform/paint/edition_icon_list.h"

namespace tessar {
namespace {

// The corpus of each size, written once.
std::filesystem::path corpusFolder(std::size_t cards) {
    static std::map<std::size_t, std::unique_ptr<QTemporaryDir>> folders;
    auto& folder = folders[cards];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        writeCorpus(folder->path().toStdString(), cards, 100, 1);
    }
    return folder->path().toStdString();
}

void startWindows(benchmark::State& state) {
    const std::filesystem::path folder = corpusFolder(static_cast<std::size_t>(state.range(0)));
    const std::filesystem::path program = QCoreApplication::applicationFilePath().toStdString();
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        auto forms = std::make_unique<ProgramForms>(FormsSetup{dialogs, folder, program, {}});
        forms->tessarf().show();
        forms->tessarf().repaint();
        state.PauseTiming();
        forms.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void loadCatalogueAlone(benchmark::State& state) {
    const std::filesystem::path folder = corpusFolder(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        CardList lv1;
        CardList lidef;
        EditionIconList icons;
        loadCatalogue(folder, lv1, lidef, icons);
        benchmark::DoNotOptimize(lidef.count());
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(startWindows)->Apply(sizes);
BENCHMARK(loadCatalogueAlone)->Apply(sizes);

}  // namespace
}  // namespace tessar

int main(int argc, char** argv) {
    return tessar::bench::runOffscreenBenchmarks(argc, argv);
}
