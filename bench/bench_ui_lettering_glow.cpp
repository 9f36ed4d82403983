// One tick of the lettering glow: the frame built and the 200 x 50 corner repainted, beside a
// repaint of the whole details panel for scale.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "ui/main/details_panel.h"
#include "ui/main/lettering_glow_corner.h"

namespace tessar {
namespace {

struct Fixture {
    Fixture() {
        panel.setGeometry(0, 0, 513, 289);
        corner = new LetteringGlowCorner(&panel);
        // Started for its points; its timer never fires, as no event loop runs.
        corner->start();
        panel.show();
        QApplication::processEvents();
    }
    DetailsPanel panel;
    LetteringGlowCorner* corner = nullptr;
};

// Made on first use and dropped before the application object goes: widgets cannot outlive it.
std::unique_ptr<Fixture>& madeFixture() {
    static std::unique_ptr<Fixture> made;
    return made;
}

Fixture& fixture() {
    if (!madeFixture()) madeFixture() = std::make_unique<Fixture>();
    return *madeFixture();
}

// Ticks through darkening frames, resting frames included over a whole cycle.
void glowTick(benchmark::State& state) {
    LetteringGlowCorner& corner = *fixture().corner;
    for (auto _ : state) {
        corner.Timer2Timer();
        corner.repaint();
    }
    state.counters["points"] = static_cast<double>(corner.points().size());
}
BENCHMARK(glowTick)->Unit(benchmark::kMicrosecond);

void wholePanelRepaint(benchmark::State& state) {
    DetailsPanel& panel = fixture().panel;
    for (auto _ : state) panel.repaint();
}
BENCHMARK(wholePanelRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessar

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tessar::madeFixture().reset();
    return 0;
}
