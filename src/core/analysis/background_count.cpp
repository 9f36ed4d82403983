/*
 * Counts lists one after another on a thread started at the first need, and hands each result to
 * the callback. start fills a single waiting slot and retire appends to a list, both under the
 * mutex; serve empties both in one go when woken. Tickets stay outside this exchange: they tell a
 * caller whether a result is still wanted, but do not interrupt a running count.
 */
#include "core/analysis/background_count.h"

#include <system_error>
#include <utility>

#include "core/parallel/work_parts.h"

namespace tessar {

BackgroundCount::BackgroundCount(Done done) : m_done(std::move(done)) {}

std::uint64_t BackgroundCount::start(const CardList& list, AnalysisPass (*count)(const CardList&)) {
    // Asked before the copy is made, so that the copy keeps it.
    list.stamp();
    Job job{++m_latest, std::make_shared<const CardList>(list), count};
    const std::uint64_t ticket = job.ticket;
    if (!m_thread.joinable()) {
        try {
            m_thread = std::jthread([this](const std::stop_token& stop) { serve(stop); });
        } catch (const std::system_error&) {
            // Here the callback runs before the caller has received the ticket.
            run(std::move(job));
            return ticket;
        }
    }
    {
        const std::lock_guard lock(m_mutex);
        // Overwrites a job the thread has not taken yet, so at most one waits.
        m_waiting = std::move(job);
    }
    m_wake.notify_one();
    return ticket;
}

void BackgroundCount::retire(std::shared_ptr<const void> retired) {
    if (!retired || !m_thread.joinable()) return;
    {
        const std::lock_guard lock(m_mutex);
        m_retired.push_back(std::move(retired));
    }
    m_wake.notify_one();
}

void BackgroundCount::drop() {
    m_dropped = m_latest;
}

bool BackgroundCount::current(std::uint64_t ticket) const {
    // After tickets 1 to 3 and a drop, ticket 3 is the latest yet stale; the next start hands out
    // 4, which is current.
    return ticket == m_latest && ticket > m_dropped;
}

void BackgroundCount::run(Job job) const {
    Result result{job.ticket, {}, nullptr};
    try {
        result.counted.pass = job.count(*job.cards);
    } catch (...) {
        result.error = std::current_exception();
    }
    result.counted.cards = std::move(job.cards);
    m_done(std::move(result));
}

void BackgroundCount::serve(const std::stop_token& stop) {
    // The window thread, the display server and the window manager go first.
    giveWayToWindows();
    for (;;) {
        std::optional<Job> job;
        std::vector<std::shared_ptr<const void>> retired;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, stop, [this] { return m_waiting || !m_retired.empty(); });
            if (stop.stop_requested()) return;
            // Swapping with an empty job also clears the slot, and the count then runs without the
            // lock, so start need not wait for it.
            job.swap(m_waiting);
            retired.swap(m_retired);
        }
        // Released outside the lock, since freeing large lists takes time.
        retired.clear();
        if (job) run(std::move(*job));
    }
}

}  // namespace tessar
