// Scans split into parts over the allowed threads: the parts cover the list in order, an
// error comes back from the earliest part, and an analysis pass over a list long enough for
// several parts lists and stops as one card after the other would.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "analysis_cards.h"
#include "core/analysis/colour_slots.h"
#include "core/analysis/mana_slots.h"
#include "core/analysis/statistics.h"
#include "core/parallel/work_parts.h"
#include "support/on_one_cpu.h"

namespace tessar {
namespace {

TEST(WorkParts, CoverThePositionsInOrderOnePerAllowedThreadAtMost) {
    EXPECT_GE(allowedThreads(), 1u);
    EXPECT_TRUE(splitPositions(0, 10).empty());
    EXPECT_EQ(splitPositions(9, 10).size(), 1u);
    for (const std::size_t count : {1u, 10u, 1000u, 1000003u}) {
        const std::vector<WorkPart> parts = splitPositions(count, 10);
        ASSERT_FALSE(parts.empty());
        EXPECT_LE(parts.size(), allowedThreads());
        std::size_t next = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].index, i);
            EXPECT_EQ(parts[i].begin, next);
            if (parts.size() > 1) {
                EXPECT_GE(parts[i].end - parts[i].begin, 10u);
            }
            next = parts[i].end;
        }
        EXPECT_EQ(next, count);
    }
}

// Under an affinity of one CPU (as `taskset -c 0` starts a program) a scan or a load uses one
// thread, whatever the machine has.
TEST(WorkParts, FollowTheCpusTheProcessMayRunOn) {
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(allowedThreads(), static_cast<std::size_t>(CPU_COUNT(&all)));
    const test::OnOneCpu one;
    EXPECT_EQ(allowedThreads(), 1u);
    EXPECT_EQ(splitPositions(1000000, 10).size(), 1u);
}

TEST(WorkParts, RunEveryPartAndRethrowTheEarliestError) {
    const std::vector<WorkPart> parts = {{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 4}};
    std::atomic<int> ran{0};
    try {
        runParts(parts, [&](const WorkPart& part) {
            ++ran;
            if (part.index >= 1) throw std::runtime_error("part " + std::to_string(part.index));
        });
        ADD_FAILURE() << "no error came back";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "part 1");
    }
    EXPECT_EQ(ran, 4);
}

// A part may run parts of its own, and two threads may run parts at once: every part runs.
TEST(WorkParts, RunPartsFromInsideAPartAndFromTwoThreads) {
    const std::vector<WorkPart> parts = splitPositions(64, 1);
    std::atomic<std::size_t> ran{0};
    const auto inner = [&](const WorkPart&) { ++ran; };
    const auto outer = [&] { runParts(parts, [&](const WorkPart&) { runParts(parts, inner); }); };
    std::thread other(outer);
    outer();
    other.join();
    EXPECT_EQ(ran, 2 * parts.size() * parts.size());
}

// A background thread that gives way first may be the first to run parts: the shared threads
// it starts for them keep the program's priority for every later scan. Run in a fresh process,
// where no parts have run yet.
TEST(WorkPartsDeathTest, SharedThreadsKeepTheProgramsPriority) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto priorities = [] {
        std::thread([] {
            giveWayToWindows();
            runParts(splitPositions(64, 1), [](const WorkPart&) {});
        }).join();
        const int program = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
        std::atomic<bool> allKept{true};
        runParts(splitPositions(64, 1), [&](const WorkPart&) {
            if (::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())) != program)
                allKept = false;
        });
        std::exit(allKept ? 0 : 1);
    };
    EXPECT_EXIT(priorities(), ::testing::ExitedWithCode(0), "");
}

TEST(WorkParts, StatisticsOfALongListComeOutInListOrder) {
    const std::size_t cards = kCardsPerPart * 3 + 5;
    const CardList list = longList(cards, cards);
    const AnalysisPass pass = countStatistics(list);
    ASSERT_FALSE(pass.stop);
    std::vector<std::size_t> creatures, rares;
    for (std::size_t i = 0; i < cards; ++i) {
        if (i % 3 == 0) creatures.push_back(i);
        if (i % 2 == 1) rares.push_back(i);
    }
    EXPECT_EQ(pass.lists[0].cards, creatures);
    EXPECT_EQ(pass.lists[7].cards, rares);
    ASSERT_TRUE(pass.lists[0].label);
    EXPECT_EQ(pass.lists[0].label->english(), std::to_string(creatures.size()));
}

struct StopCase {
    const char* label;
    AnalysisPass (*pass)(const CardList&);
    std::size_t list;     // a list that every third card goes into,
    std::size_t residue;  // the cards whose position leaves this rest when divided by 3
    const char* error;
};

class PassOverParts : public testing::TestWithParam<StopCase> {};

// A short card in the third part: the lists keep the cards before it, from every part.
TEST_P(PassOverParts, StopsAtTheFirstShortCard) {
    const std::size_t cards = kCardsPerPart * 4;
    const std::size_t shortAt = kCardsPerPart * 2 + 7;
    const AnalysisPass pass = GetParam().pass(longList(cards, shortAt));
    ASSERT_TRUE(pass.stop);
    EXPECT_EQ(pass.stop->card, shortAt);
    EXPECT_EQ(pass.stop->message.english(), GetParam().error);
    const std::vector<std::size_t>& listed = pass.lists[GetParam().list].cards;
    ASSERT_FALSE(listed.empty());
    EXPECT_LT(listed.back(), shortAt);
    EXPECT_EQ(listed.size(), (shortAt - GetParam().residue + 2) / 3);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, PassOverParts,
    testing::Values(StopCase{"Statistics", countStatistics, 0, 0, "List index out of bounds (2)"},
                    StopCase{"ManaSlots", layOutMana, 0, 1, "List index out of bounds (1)"},
                    StopCase{"Colours", sortByColour, 0, 1, "List index out of bounds (1)"}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
}  // namespace tessar
