// Loading a large catalogue: the whole loader against only reading the files and splitting
// them into lines, and the memory the loaded catalogue takes against the corpus size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/catalogue/catalogue_loader.h"
#include "core/catalogue/corpus_generator.h"
#include "core/catalogue/spoiler_reader.h"

namespace {

constexpr std::size_t kCards = 100000;
constexpr std::size_t kEditions = 100;

class NoIcons : public tessar::EditionIcons {
public:
    int addEditionBitmap(const std::filesystem::path&) override {
        throw std::runtime_error("the generated corpus has no bitmaps");
    }
};

// The corpus, generated once into a temporary folder and removed at exit.
struct Corpus {
    Corpus() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessar-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        bytes = tessar::writeCorpus(folder, kCards, kEditions, 1);
    }
    ~Corpus() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::uintmax_t bytes = 0;
};

const Corpus& corpus() {
    static const Corpus instance;
    return instance;
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

void BM_LoadCatalogue(benchmark::State& state) {
    const Corpus& c = corpus();
    double catalogueBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = heapInUse();
        auto lv1 = std::make_unique<tessar::CardList>();
        auto lidef = std::make_unique<tessar::CardList>();
        state.ResumeTiming();

        NoIcons icons;
        tessar::loadCatalogue(c.folder, *lv1, *lidef, icons);

        // Measuring the heap and freeing the catalogue are not part of loading.
        state.PauseTiming();
        catalogueBytes = static_cast<double>(heapInUse() - before);
        if (lv1->count() != kCards) state.SkipWithError("wrong card count");
        lv1.reset();
        lidef.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
    state.counters["corpus_bytes"] = static_cast<double>(c.bytes);
    state.counters["catalogue_bytes"] = catalogueBytes;
    state.counters["memory_ratio"] = catalogueBytes / static_cast<double>(c.bytes);
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

// The floor under the loader: the same files read and cut into lines, nothing else.
void BM_SplitLines(benchmark::State& state) {
    const Corpus& c = corpus();
    for (auto _ : state) {
        std::size_t lines = 0;
        for (const auto& file : tessar::filesWithSuffix(c.folder, ".tsp")) {
            const std::string text = tessar::readWholeFile(file);
            tessar::LineReader reader(text);
            std::string_view line;
            while (reader.next(line)) {
                benchmark::DoNotOptimize(line.data());
                ++lines;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
