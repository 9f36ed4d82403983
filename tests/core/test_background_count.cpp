// Counts on a thread of their own: each gives what the pass alone gives over the list as it was
// handed over (a copy shared while the list is unchanged), only the latest count started is
// current, a count overtaken while it still waited for the thread is never made, and what is no
// longer shown is freed on the counting thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "analysis_cards.h"
#include "core/analysis/background_count.h"
#include "core/analysis/colour_slots.h"
#include "core/analysis/mana_slots.h"
#include "core/analysis/statistics.h"

namespace tessar {
namespace {

using namespace std::chrono_literals;

// The results as the counting thread hands them over.
class Results {
public:
    BackgroundCount::Done collector() {
        return [this](BackgroundCount::Result result) {
            const std::lock_guard lock(m_mutex);
            m_results.push_back(std::move(result));
            m_arrived.notify_all();
        };
    }
    // The first `count` results, once they are there (empty after 20 s without them).
    std::vector<BackgroundCount::Result> wait(std::size_t count) {
        std::unique_lock lock(m_mutex);
        if (!m_arrived.wait_for(lock, 20s, [&] { return m_results.size() >= count; })) return {};
        return std::move(m_results);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<BackgroundCount::Result> m_results;
};

struct CountCase {
    const char* label;
    AnalysisPass (*pass)(const CardList&);
    std::size_t cards;
    std::size_t shortAt;  // the position of a short card, or `cards` for none
};

class CountedInBackground : public testing::TestWithParam<CountCase> {};

// The count gives what the pass alone gives, and the list it counted holds the same cards under
// the same stamp.
TEST_P(CountedInBackground, IsThePassAndAnEqualList) {
    const CountCase& c = GetParam();
    const CardList list = longList(c.cards, c.shortAt);
    const AnalysisPass alone = c.pass(list);
    Results results;
    BackgroundCount counts(results.collector());
    const std::uint64_t ticket = counts.start(list, c.pass);
    EXPECT_TRUE(counts.current(ticket));
    const std::vector<BackgroundCount::Result> done = results.wait(1);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].ticket, ticket);
    EXPECT_FALSE(done[0].error);
    const CountedList& counted = done[0].counted;
    ASSERT_EQ(counted.cards->count(), list.count());
    for (std::size_t i = 0; i < list.count(); ++i) ASSERT_EQ(&counted.cards->at(i), &list.at(i));
    EXPECT_EQ(counted.cards->stamp(), list.stamp());
    ASSERT_EQ(counted.pass.lists.size(), alone.lists.size());
    for (std::size_t l = 0; l < alone.lists.size(); ++l)
        EXPECT_EQ(counted.pass.lists[l].cards, alone.lists[l].cards) << "list " << l;
    EXPECT_EQ(labelsOf(counted.pass), labelsOf(alone));
    EXPECT_EQ(stopOf(counted.pass), stopOf(alone));
}

constexpr std::size_t kLong = kCardsPerPart * 3 + 5;

INSTANTIATE_TEST_SUITE_P(Passes, CountedInBackground,
                         testing::Values(CountCase{"StatisticsShort", countStatistics, 40, 40},
                                         CountCase{"StatisticsLong", countStatistics, kLong, kLong},
                                         CountCase{"StatisticsLongStopped", countStatistics, kLong,
                                                   kCardsPerPart + 3},
                                         CountCase{"ManaSlotsLong", layOutMana, kLong, kLong},
                                         CountCase{"ColoursLong", sortByColour, kLong, kLong},
                                         CountCase{"Empty", countStatistics, 0, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST(BackgroundCount, OnlyTheLatestCountSinceTheLastDropIsCurrent) {
    Results results;
    BackgroundCount counts(results.collector());
    const CardList list = longList(10, 10);
    const std::uint64_t first = counts.start(list, countStatistics);
    const std::uint64_t second = counts.start(list, countStatistics);
    EXPECT_FALSE(counts.current(first));
    EXPECT_TRUE(counts.current(second));
    counts.drop();
    EXPECT_FALSE(counts.current(second));
    const std::uint64_t third = counts.start(list, countStatistics);
    EXPECT_TRUE(counts.current(third));
    EXPECT_FALSE(counts.current(second));
}

// A count that holds the thread until it is let go.
std::atomic<bool> g_holding{false};
std::atomic<bool> g_letGo{false};

// Waits up to 20 s for the flag.
bool waitFor(const std::atomic<bool>& flag) {
    for (int i = 0; i < 20000 && !flag; ++i) std::this_thread::sleep_for(1ms);
    return flag;
}

AnalysisPass heldCount(const CardList& list) {
    g_holding = true;
    waitFor(g_letGo);
    return countStatistics(list);
}

TEST(BackgroundCount, ACountOvertakenWhileWaitingIsNotMade) {
    g_holding = false;
    g_letGo = false;
    Results results;
    std::uint64_t held = 0;
    std::uint64_t latest = 0;
    std::vector<BackgroundCount::Result> done;
    {
        BackgroundCount counts(results.collector());
        const CardList list = longList(10, 10);
        held = counts.start(list, heldCount);
        EXPECT_TRUE(waitFor(g_holding));
        counts.start(list, countStatistics);
        latest = counts.start(longList(4, 4), countStatistics);
        g_letGo = true;
        done = results.wait(2);
    }
    // Gone, the counts' thread has handed over all it counted.
    EXPECT_TRUE(results.wait(0).empty());
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].ticket, held);
    EXPECT_EQ(done[0].counted.cards->count(), 10u);
    EXPECT_EQ(done[1].ticket, latest);
    EXPECT_EQ(done[1].counted.cards->count(), 4u);
}

// What is retired is let go of on the counting thread, not on the caller's.
TEST(BackgroundCount, LetsGoOfWhatIsRetiredOnItsOwnThread) {
    std::promise<std::thread::id> freedOn;
    std::future<std::thread::id> freed = freedOn.get_future();
    Results results;
    BackgroundCount counts(results.collector());
    counts.start(longList(3, 3), countStatistics);
    ASSERT_EQ(results.wait(1).size(), 1u);
    counts.retire(std::shared_ptr<const int>(new int(7), [&](const int* retired) {
        delete retired;
        freedOn.set_value(std::this_thread::get_id());
    }));
    ASSERT_EQ(freed.wait_for(20s), std::future_status::ready);
    EXPECT_NE(freed.get(), std::this_thread::get_id());
}

AnalysisPass failingCount(const CardList&) {
    throw std::runtime_error("out of room");
}

// An error that is no card's stop ends the count: it comes back with the list, and no pass.
TEST(BackgroundCount, AnErrorOfTheCountComesBackWithTheList) {
    Results results;
    BackgroundCount counts(results.collector());
    counts.start(longList(5, 5), failingCount);
    const std::vector<BackgroundCount::Result> done = results.wait(1);
    ASSERT_EQ(done.size(), 1u);
    ASSERT_TRUE(done[0].error);
    EXPECT_THROW(std::rethrow_exception(done[0].error), std::runtime_error);
    EXPECT_EQ(done[0].counted.cards->count(), 5u);
    EXPECT_TRUE(done[0].counted.pass.lists.empty());
}

}  // namespace
}  // namespace tessar
