// Loading a deck file of 1,000,000 lines against a catalogue of 20,000 names: the reading and
// the catalogue look-up, then the name order with the desktop's own collation.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/deck/deck_file.h"
#include "core/deck/deck_list.h"
#include "platform/text/deck_collation.h"

namespace tessar {
namespace {

constexpr std::size_t kNames = 20000;
constexpr std::size_t kLines = 1000000;

std::string nameOf(std::size_t i) {
    static const char* const kWords[] = {"Ash",  "amber", "Night", "River", "stone", "Ember",
                                         "Tide", "Thorn", "Wolf",  "Toad",  "Fox",   "Mage"};
    // One name in ten has a hyphen, which the collation weighs apart.
    return std::string(kWords[i % 12]) + (i % 10 == 0 ? "-" : " ") + kWords[(i / 12) % 12] + " " +
           std::to_string(i);
}

const CardList& catalogue() {
    static const CardList list = [] {
        CardList cards;
        for (std::size_t i = 0; i < kNames; ++i)
            cards.append(makeCard(nameOf(i), {"Green", "1G"}, -1));
        return cards;
    }();
    return list;
}

// Lines in a scattered order, in mixed case with blanks around some, and one in 50 naming no
// card, as a deck written by hand might be.
const std::filesystem::path& deckFile() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("tessar-bench-" + std::to_string(::getpid()) + ".tsd");
        std::ofstream out(file, std::ios::binary);
        std::uint32_t seed = 7;
        for (std::size_t i = 0; i < kLines; ++i) {
            seed = seed * 1664525u + 1013904223u;
            if (i % 50 == 0)
                out << "No Such Card\r\n";
            else if (i % 7 == 0)
                out << "  " << nameOf((seed >> 8) % kNames) << " \r\n";
            else
                out << nameOf((seed >> 8) % kNames) << "\r\n";
        }
        return file;
    }();
    return path;
}

void readDeckLines(benchmark::State& state) {
    const CardList& lidef = catalogue();
    const std::filesystem::path& file = deckFile();
    for (auto _ : state) benchmark::DoNotOptimize(readDeckFile(file, lidef));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}
BENCHMARK(readDeckLines)->Unit(benchmark::kMillisecond);

// The whole load: reading, look-up, and the deck put in name order.
void loadDeck(benchmark::State& state) {
    const CardList& lidef = catalogue();
    const std::filesystem::path& file = deckFile();
    DeckList deck(deckNameLess());
    for (auto _ : state) {
        deck.assign(readDeckFile(file, lidef));
        benchmark::DoNotOptimize(deck.count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
}
BENCHMARK(loadDeck)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessar

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove(tessar::deckFile(), ec);
    return 0;
}
