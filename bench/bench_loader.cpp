// Loading a large catalogue of 100,000 and 1,000,000 cards over 100 files (the loader in
// Windows-1252 and, the same cards, in UTF-8): `tessar-cli check`
// against `wc -l` on the same files (both whole processes as the user runs them, with every CPU
// this process may use and on one CPU as `taskset -c` gives it), the loader in this process
// against only reading the files and splitting them into lines, one file made into its store
// against only splitting it, and the memory the loaded catalogue takes (what the process holds
// after loading less what it held before) against the corpus size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card_arena.h"
#include "core/catalogue/catalogue_loader.h"
#include "core/catalogue/spoiler_reader.h"
#include "core/tools/corpus_generator.h"
#include "support/on_one_cpu.h"

extern char** environ;

namespace {

constexpr std::size_t kEditions = 100;

class NoIcons : public tessar::EditionIcons {
public:
    int addEditionBitmap(const std::filesystem::path&) override {
        throw std::runtime_error("the generated corpus has no bitmaps");
    }
};

// A corpus, generated once into a temporary folder and removed at exit.
struct Corpus {
    Corpus(std::size_t cards, tessar::TextEncoding encoding) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessar-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        bytes = tessar::writeCorpus(folder, cards, kEditions, 1, encoding);
        // Written back before any run, so that no run competes with the write-back.
        ::sync();
        files = tessar::filesWithSuffix(folder, ".tsp");
        for (const auto& file : files) cacheAsRead(file);
    }
    ~Corpus() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::uintmax_t bytes = 0;
    std::vector<std::filesystem::path> files;

private:
    // A file just written lies in the page cache in the large pieces it was written in; one
    // read back from the disk lies in smaller ones, and reading it takes up to half as long
    // again, `wc -l` most of all (at a million cards on one CPU 30 ms just written, 40-50 ms
    // read back). So the written pages are dropped and the file is read back as `cat` or `wc`
    // reads it (sequential, 128 KB at a time), as a corpus lies that such a program has read.
    static void cacheAsRead(const std::filesystem::path& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error("cannot open " + file.string());
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        std::vector<char> buffer(std::size_t{128} << 10);
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        ::close(fd);
    }
};

// The corpus of range(0) cards, in UTF-8 when `utf8`.
const Corpus& corpus(const benchmark::State& state, bool utf8 = false) {
    static std::map<std::pair<std::int64_t, bool>, std::unique_ptr<Corpus>> made;
    auto& c = made[{state.range(0), utf8}];
    if (!c)
        c = std::make_unique<Corpus>(
            static_cast<std::size_t>(state.range(0)),
            utf8 ? tessar::TextEncoding::Utf8 : tessar::TextEncoding::Windows1252);
    return *c;
}

// What the process holds in memory now.
std::size_t residentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) throw std::runtime_error("cannot read /proc/self/statm");
    unsigned long size = 0;
    unsigned long resident = 0;
    const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    if (read != 2) throw std::runtime_error("cannot read /proc/self/statm");
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Runs the program with its output thrown away; returns its peak resident size in bytes.
long runQuietly(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error =
        ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed");
    return usage.ru_maxrss * 1024;
}

std::string cliPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tessar-cli").string();
}

// The arguments of `wc -l` on the corpus's files.
std::vector<std::string> wcArgs(const Corpus& c) {
    std::vector<std::string> args{"-l"};
    for (const auto& file : c.files) args.push_back(file.string());
    return args;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `tessar-cli check` on the corpus folder, from start to exit; on one CPU for range(1) == 1.
// After each run (not timed) `wc -l` runs on the same files, so that `over_wc_lines`, the
// check's time as a multiple of wc's, compares runs that met the machine in the same state.
void BM_CheckCommand(benchmark::State& state) {
    const Corpus& c = corpus(state);
    const std::string cli = cliPath();
    const std::vector<std::string> wc = wcArgs(c);
    std::optional<tessar::test::OnOneCpu> oneCpu;
    if (state.range(1) == 1) oneCpu.emplace();
    long peak = 0;
    double checkSeconds = 0;
    double wcSeconds = 0;
    std::vector<double> ratios;  // of each check to the wc after it
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak = runQuietly(cli, {"check", c.folder.string()});
        const double check = secondsSince(start);
        state.PauseTiming();
        const auto wcStart = std::chrono::steady_clock::now();
        runQuietly("wc", wc);
        const double wcTime = secondsSince(wcStart);
        checkSeconds += check;
        wcSeconds += wcTime;
        ratios.push_back(check / wcTime);
        state.ResumeTiming();
    }
    // The same run on an empty folder: what the program takes without a catalogue.
    const std::filesystem::path empty = c.folder / "empty";
    std::filesystem::create_directory(empty);
    const long baseline = runQuietly(cli, {"check", empty.string()});
    std::filesystem::remove(empty);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
    state.counters["peak_over_corpus"] =
        static_cast<double>(peak - baseline) / static_cast<double>(c.bytes);
    state.counters["over_wc_lines"] = checkSeconds / wcSeconds;
    // The run in the middle as well: on a machine that hands freed memory back to its host, a
    // process now and then finds its first pages several times slower, which the total shows
    // and the middle run does not.
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["over_wc_lines_median"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}
// Three seconds of checks, so that the middle run is one of ten or more at a million cards (a
// single check would already fill the library's half second).
BENCHMARK(BM_CheckCommand)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"cards", "one_cpu"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();

// The floor beside it: `wc -l` on the same files, on one CPU for range(1) == 1.
void BM_WcLines(benchmark::State& state) {
    const Corpus& c = corpus(state);
    const std::vector<std::string> args = wcArgs(c);
    std::optional<tessar::test::OnOneCpu> oneCpu;
    if (state.range(1) == 1) oneCpu.emplace();
    for (auto _ : state) runQuietly("wc", args);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_WcLines)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"cards", "one_cpu"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LoadCatalogue(benchmark::State& state) {
    const Corpus& c = corpus(state, state.range(1) == 1);
    double catalogueBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = residentBytes();
        auto lv1 = std::make_unique<tessar::CardList>();
        auto lidef = std::make_unique<tessar::CardList>();
        state.ResumeTiming();

        NoIcons icons;
        tessar::loadCatalogue(c.folder, *lv1, *lidef, icons);

        // Measuring the memory and freeing the catalogue are not part of loading.
        state.PauseTiming();
        catalogueBytes = static_cast<double>(residentBytes() - before);
        if (lv1->count() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("wrong card count");
        lv1.reset();
        lidef.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
    state.counters["corpus_bytes"] = static_cast<double>(c.bytes);
    state.counters["catalogue_bytes"] = catalogueBytes;
    state.counters["memory_ratio"] = catalogueBytes / static_cast<double>(c.bytes);
}
BENCHMARK(BM_LoadCatalogue)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"cards", "utf8"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor under the loader in this process: the same files read and cut into lines, on one
// thread, nothing else.
void BM_SplitLines(benchmark::State& state) {
    const Corpus& c = corpus(state);
    for (auto _ : state) {
        std::size_t lines = 0;
        for (const auto& file : c.files) {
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
BENCHMARK(BM_SplitLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The first files of a corpus in memory, to be taken in turn: a benchmark that read one file
// again and again would have the processor learn that file's branches, which makes reading it
// look 10-15% faster than reading a folder of different files is.
std::vector<std::string> filesInTurn(const Corpus& c) {
    constexpr std::size_t kFiles = 20;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < kFiles && i < c.files.size(); ++i)
        texts.push_back(tessar::readWholeFile(c.files[i]));
    return texts;
}

// Spoiler files of the corpus (in memory) decoded and made into their stores on one thread, one
// after another into an arena's fresh memory: what each loading thread does per file, without
// the read.
void BM_ReadSpoilerFile(benchmark::State& state) {
    const std::vector<std::string> files = filesInTurn(corpus(state, state.range(1) == 1));
    tessar::CardStoreBuilder builder(std::make_shared<tessar::CardArena>());
    std::string converted;
    std::size_t next = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const std::string& file = files[next++ % files.size()];
        const tessar::FileText text = tessar::decodeFileText(file, converted);
        const auto store = tessar::readSpoilerCards(text.text, "Generated 001", -1, builder);
        benchmark::DoNotOptimize(store->count());
        bytes += static_cast<std::int64_t>(file.size());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadSpoilerFile)
    ->ArgsProduct({{1000000}, {0, 1}})
    ->ArgNames({"cards", "utf8"})
    ->Unit(benchmark::kMillisecond);

// The floor beside it: the same texts only cut into lines.
void BM_SplitSpoilerFile(benchmark::State& state) {
    const std::vector<std::string> files = filesInTurn(corpus(state));
    std::size_t next = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const std::string& file = files[next++ % files.size()];
        tessar::LineReader reader(file);
        std::string_view line;
        while (reader.next(line)) benchmark::DoNotOptimize(line.data());
        bytes += static_cast<std::int64_t>(file.size());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SplitSpoilerFile)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
