#pragma once
// The program's windows over a generated catalogue (100,000 cards unless told), made once per
// size and benchmark program, and the offscreen main() those programs run under.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "core/deck/deck_file.h"
#include "core/tools/corpus_generator.h"
#include "support/scripted_dialogs.h"
#include "ui/deck/deck.h"
#include "ui/forms.h"
#include "ui/main/main.h"

namespace tessar::bench {

inline constexpr std::size_t kCards = 100000;

struct LargeCatalogueWindows {
    explicit LargeCatalogueWindows(std::size_t cards) {
        writeCorpus(folder.path().toStdString(), cards, 100, 1);
        forms = std::make_unique<ProgramForms>(
            FormsSetup{dialogs, folder.path().toStdString(), {}, {}});
    }
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramForms> forms;
};

// The windows made so far, by catalogue size; emptied before the application object goes.
inline std::map<std::size_t, std::unique_ptr<LargeCatalogueWindows>>& madeWindows() {
    static std::map<std::size_t, std::unique_ptr<LargeCatalogueWindows>> made;
    return made;
}

inline LargeCatalogueWindows& largeCatalogueWindows(std::size_t cards) {
    auto& made = madeWindows()[cards];
    if (!made) made = std::make_unique<LargeCatalogueWindows>(cards);
    return *made;
}

inline ProgramForms& largeCatalogueForms(std::size_t cards = kCards) {
    return *largeCatalogueWindows(cards).forms;
}

// The Deck Creator holding every card of the catalogue, loaded through "Load" from a deck file
// of one line per card (once per size).
inline ProgramForms& formsWithWholeDeck(std::size_t cards) {
    LargeCatalogueWindows& windows = largeCatalogueWindows(cards);
    Tuserf& userf = windows.forms->userf();
    if (userf.deck().count() != windows.forms->tessarf().lidef().count()) {
        const QString file = windows.folder.filePath(QStringLiteral("whole.tsd"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(QByteArray::fromStdString(deckFileText(windows.forms->tessarf().lidef()))) <
                0)
            qFatal("cannot write the deck file");
        out.close();
        windows.dialogs.chooseFileNext(file);
        userf.bloadClick();
    }
    return *windows.forms;
}

// Runs the registered benchmarks on the offscreen platform with a throw-away data folder.
inline int runOffscreenBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // Qt's file dialog keeps its remembered places under the configuration folder.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    madeWindows().clear();
    return 0;
}

}  // namespace tessar::bench
