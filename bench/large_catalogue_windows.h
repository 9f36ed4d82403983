#pragma once
// The program's windows over a generated catalogue of 100,000 cards, made once per benchmark
// program, and the offscreen main() those programs run under.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/catalogue/corpus_generator.h"
#include "platform/scripted_dialogs.h"
#include "ui/forms.h"

namespace tessar::bench {

inline constexpr std::size_t kCards = 100000;

struct LargeCatalogueWindows {
    LargeCatalogueWindows() {
        writeCorpus(folder.path().toStdString(), kCards, 100, 1);
        forms = std::make_unique<ProgramForms>(
            FormsSetup{dialogs, folder.path().toStdString(), {}, QString()});
    }
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramForms> forms;
};

inline ProgramForms& largeCatalogueForms() {
    static LargeCatalogueWindows instance;
    return *instance.forms;
}

// Runs the registered benchmarks on the offscreen platform with a throw-away data folder.
inline int runOffscreenBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tessar::bench
