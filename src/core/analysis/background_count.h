#pragma once
// Counts of lists made on a thread of their own, so that the window thread goes on while a long
// list is counted. Each count has a ticket; a newer count or a drop makes the older tickets
// stale, and a count still waiting for the thread when a newer one comes is not made at all.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/analysis/analysis_pass.h"

namespace tessar {

class BackgroundCount {
public:
    // What one count gives: the list it counted (the copy, its stamp too) with its
    // pass, or the exception that ended the count.
    struct Result {
        std::uint64_t ticket = 0;
        CountedList counted;
        std::exception_ptr error;
    };
    // Called on the counting thread with each count made, stale or not.
    using Done = std::function<void(Result)>;

    // Going, it waits for the count being made; a count still waiting is not made.
    explicit BackgroundCount(Done done);

    // Copies the list (a copy shares its cards until one of them changes) and counts the copy with
    // `count` once the count being made is done; returns the count's ticket. When no thread can be
    // started, counts on the calling thread before it returns.
    std::uint64_t start(const CardList& list, AnalysisPass (*count)(const CardList&));
    // Lets the counting thread let go of what is no longer shown, after the count being made: the
    // lists of a count of millions of cards take the thread that frees them many milliseconds.
    void retire(std::shared_ptr<const void> retired);
    // Makes every count started so far stale.
    void drop();
    // Whether the ticket is of the latest count started since the last drop.
    bool current(std::uint64_t ticket) const;

private:
    struct Job {
        std::uint64_t ticket = 0;
        std::shared_ptr<const CardList> cards;
        AnalysisPass (*count)(const CardList&) = nullptr;
    };

    void run(Job job) const;
    void serve(const std::stop_token& stop);

    const Done m_done;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::optional<Job> m_waiting;                        // under m_mutex
    std::vector<std::shared_ptr<const void>> m_retired;  // under m_mutex
    // Tickets start at 1 and are only handed out and checked by the thread that starts counts.
    std::uint64_t m_latest = 0;
    std::uint64_t m_dropped = 0;  // the last ticket handed out before the last drop
    std::jthread m_thread;        // last: it stops and is joined before the rest goes
};

}  // namespace tessar
