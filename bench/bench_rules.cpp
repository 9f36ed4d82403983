// The name search, the filter and the deck file lookup over a catalogue of 100,000 cards, each
// beside a plain scan that only touches the same texts.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/catalogue/card.h"
#include "core/deck/deck_file.h"
#include "core/main/card_filter.h"
#include "core/main/name_search.h"

namespace tessar {
namespace {

// The deck lookup counts back from the last card in steps of 997, down to position 99,999 - 59 *
// 997 = 41,176, so a count below 58,824 would make that unsigned subtraction wrap past the end of
// the list.
constexpr std::size_t kCards = 100000;

// Built on the first call and kept for the whole process, so every benchmark here reads the same
// cards; each fetches the list before its timed loop, which keeps the building out of the figures.
const CardList& catalogue() {
    static const CardList list = [] {
        constexpr std::array<const char*, 16> kFirst{
            "Ash",  "Amber", "Night", "River", "Stone", "Ember", "Tide",  "Thorn",
            "Iron", "Dark",  "Wild",  "Storm", "Frost", "Gale",  "Misty", "Sky"};
        constexpr std::array<const char*, 16> kSecond{
            "Wolf",  "Knight", "Toad",  "Warden", "Fox",     "Caller", "Imp",  "Giant",
            "Drake", "Sprite", "Hound", "Tower",  "Serpent", "Wall",   "Mage", "Golem"};
        constexpr std::array<const char*, 8> kPlace{
            "", " of the Vale", " of Dusk", " Reborn", " of Ice", " Elder", " of Stone", " Prime"};
        constexpr std::array<const char*, 7> kColours{"Black", "Blue",     "Red", "Green",
                                                      "White", "Artifact", "Gold"};
        constexpr std::array<const char*, 8> kCosts{"2RR", "1U", "XGG", "3",
                                                    "1WU", "B",  "4BB", "0"};
        CardList cards;
        cards.reserve(kCards);
        // A fixed seed gives the same sequence of draws on each run, so timings can be compared
        // between runs.
        std::uint32_t seed = 12345;
        // The multiplication wraps modulo 2^32 by design. The upper 16 bits are returned because
        // the low bits of such a generator repeat after very few steps, and the remainders by 8
        // and 16 below would use just those.
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 16;
        };
        for (std::size_t i = 0; i < kCards; ++i) {
            // At most 16 * 16 * 8 = 2,048 different names come out, so over 100,000 cards a name
            // recurs about 49 times on average.
            const std::string name = std::string(kFirst[next() % kFirst.size()]) + " " +
                                     kSecond[next() % kSecond.size()] +
                                     kPlace[next() % kPlace.size()];
            // Colour and cost are drawn independently and need not agree. The last field changes
            // every 5,000 cards: card 4,999 gets "Generated 0", card 5,000 "Generated 1", the last
            // card "Generated 19".
            cards.append(
                makeCard(name,
                         {kColours[next() % kColours.size()], kCosts[next() % kCosts.size()],
                          "Summon Beast", "2/2", "Flying", "", "A. Painter", "C", "1/350",
                          "Generated " + std::to_string(i / 5000)},
                         -1));
        }
        return cards;
    }();
    return list;
}

void searchOneLetter(benchmark::State& state) {
    const CardList& list = catalogue();
    for (auto _ : state) {
        // The vector is created and freed inside the loop, so its allocation counts towards the
        // search time.
        std::vector<std::size_t> found = matchingPositions(list, "a", kSearchContains);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(searchOneLetter)->Unit(benchmark::kMillisecond);

void scanNames(benchmark::State& state) {
    const CardList& list = catalogue();
    for (auto _ : state) {
        std::size_t withA = 0;
        for (const Card* card : list) {
            const std::string_view name = card->name();
            // Adds 1 for a name with a lower-case 'a' and 0 otherwise: "Dark Imp" counts, "Ash
            // Imp" does not.
            withA += std::memchr(name.data(), 'a', name.size()) != nullptr;
        }
        benchmark::DoNotOptimize(withA);
    }
}
BENCHMARK(scanNames)->Unit(benchmark::kMillisecond);

void filterColourBeginsBl(benchmark::State& state) {
    const CardList& list = catalogue();
    // Made once outside the loop, so only the filtering and the list it yields are timed.
    const FilterQuery query = makeFilterQuery(0, "bl", kFilterBegins, kFilterAnd);
    for (auto _ : state) {
        CardList kept = filterCards(list, query);
        benchmark::DoNotOptimize(kept.count());
    }
}
BENCHMARK(filterColourBeginsBl)->Unit(benchmark::kMillisecond);

void scanColours(benchmark::State& state) {
    const CardList& list = catalogue();
    for (auto _ : state) {
        std::size_t sum = 0;
        for (const Card* card : list) {
            const std::string_view colour = card->field(0);
            // The size alone would not touch the characters; the prefix test makes the scan read
            // the text itself.
            sum += colour.size() + (colour.starts_with("Bl") ? 1 : 0);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(scanColours)->Unit(benchmark::kMillisecond);

// A 60-line deck file looked up in the catalogue's name index (made once, as the program does,
// untimed); the argument's number of lines name no card, the others name cards from the end of
// the catalogue.
void findDeckLines(benchmark::State& state) {
    const CardList& list = catalogue();
    const auto missing = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < 60; ++i) {
        lines.push_back(i < missing
                            ? "Unknown Card " + std::to_string(i)
                            : "  " + std::string(list.at(kCards - 1 - i * 997).name()) + "\r");
    }
    const CatalogueIndex names(list);
    for (auto _ : state) {
        std::size_t found = 0;
        for (const std::string& line : lines) found += names.find(line) != nullptr;
        benchmark::DoNotOptimize(found);
    }
}
// No line, half of the lines and all 60 lines missing, so the costs of a hit and a miss can be
// told apart.
BENCHMARK(findDeckLines)->Arg(0)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessar

BENCHMARK_MAIN();
