// Edition bitmaps read into icons, 100 files a run: run-length files of 1 KB declaring
// 32768 x 32768 pixels (refused by their header), the largest run-length bitmap decoded
// (2048 x 2048 pixels left unset by the end-of-bitmap mark), and 100 real 16 x 16 icons.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/catalogue/edition_bitmap.h"

namespace tessar {
namespace {

constexpr int kFiles = 100;

void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An 8-bit run-length bitmap of two colours: 1 KB of runs of 255 pixels, then the end mark.
std::string runLengthBitmap(std::uint32_t width, std::uint32_t height) {
    std::string data;
    while (data.size() < 958) data += "\xFF\x01";
    data += std::string("\0\x01", 2);
    const std::uint32_t offset = 54 + 8;
    std::string file = "BM";
    put(file, offset + static_cast<std::uint32_t>(data.size()), 4);
    put(file, 0, 4);
    put(file, offset, 4);
    for (const auto& [value, bytes] : {std::pair<std::uint32_t, int>{40, 4},
                                       {width, 4},
                                       {height, 4},
                                       {1, 2},
                                       {8, 2},
                                       {1, 4},
                                       {static_cast<std::uint32_t>(data.size()), 4},
                                       {2835, 4},
                                       {2835, 4},
                                       {2, 4},
                                       {0, 4}})
        put(file, value, bytes);
    put(file, 0x000000, 4);
    put(file, 0xFFFFFF, 4);
    return file + data;
}

// `kFiles` copies of the bitmap in a fresh folder, removed at the end.
class BitmapFolder {
public:
    explicit BitmapFolder(const std::string& bytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessar-bench-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
        for (int i = 0; i < kFiles; ++i) std::ofstream(file(i), std::ios::binary) << bytes;
    }
    ~BitmapFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::filesystem::path file(int i) const { return m_path / (std::to_string(i) + ".bmp"); }

private:
    std::filesystem::path m_path;
};

void readAll(benchmark::State& state, const std::string& bytes) {
    const BitmapFolder folder(bytes);
    for (auto _ : state)
        for (int i = 0; i < kFiles; ++i) {
            try {
                benchmark::DoNotOptimize(readEditionBitmap(folder.file(i)));
            } catch (const std::runtime_error&) {
            }
        }
}

void hostileRunLength32768(benchmark::State& state) {
    readAll(state, runLengthBitmap(32768, 32768));
}
BENCHMARK(hostileRunLength32768)->Unit(benchmark::kMillisecond);

void largestRunLength2048(benchmark::State& state) {
    readAll(state, runLengthBitmap(2048, 2048));
}
BENCHMARK(largestRunLength2048)->Unit(benchmark::kMillisecond);

void icons16(benchmark::State& state) {
    readAll(state, runLengthBitmap(16, 16));
}
BENCHMARK(icons16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessar

BENCHMARK_MAIN();
