#include "core/parallel/work_parts.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace tessar {

std::size_t allowedThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<WorkPart> splitPositions(std::size_t count, std::size_t minPart) {
    std::vector<WorkPart> parts;
    if (count == 0) return parts;
    const std::size_t n =
        std::clamp<std::size_t>(count / std::max<std::size_t>(minPart, 1), 1, allowedThreads());
    parts.reserve(n);
    for (std::size_t i = 0; i < n; ++i) parts.push_back({i, count * i / n, count * (i + 1) / n});
    return parts;
}

namespace {

// The parts of one runParts call, claimed one after the other by whichever thread is free.
struct Job {
    const std::vector<WorkPart>& parts;
    const std::function<void(const WorkPart&)>& work;
    std::vector<std::exception_ptr> errors;
    std::atomic<std::size_t> next{0};

    void runClaimedParts() {
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < parts.size();) {
            try {
                work(parts[i]);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    }
};

// Threads started once and kept for the process's life, asleep between jobs: starting a
// thread for each part of each scan costs more than a short scan itself. They serve one job at
// a time; the thread that posts it claims parts too, so a job never waits for a worker to
// wake up before it starts.
class WorkerPool {
public:
    static WorkerPool& shared() {
        static WorkerPool pool(allowedThreads() - 1);
        return pool;
    }

    ~WorkerPool() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads) thread.join();
    }

    // Runs the job's parts here and on the workers; false (and nothing run) while the pool
    // serves another job, or has no workers.
    bool run(Job& job) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_job != nullptr || m_threads.empty()) return false;
            m_job = &job;
            ++m_posted;
        }
        m_wake.notify_all();
        job.runClaimedParts();
        std::unique_lock lock(m_mutex);
        // The job lives on the caller's stack: no worker may still be looking at it.
        m_job = nullptr;
        m_idle.wait(lock, [this] { return m_busy == 0; });
        return true;
    }

private:
    explicit WorkerPool(std::size_t workers) {
        try {
            for (std::size_t i = 0; i < workers; ++i) m_threads.emplace_back([this] { serve(); });
        } catch (const std::exception&) {
            // Fewer workers: the jobs still run, on those there are and the posting thread.
        }
    }

    void serve() {
        std::uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || (m_job != nullptr && m_posted != seen); });
            if (m_stopping) return;
            seen = m_posted;
            Job& job = *m_job;
            ++m_busy;
            lock.unlock();
            job.runClaimedParts();
            lock.lock();
            if (--m_busy == 0) m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    Job* m_job = nullptr;
    std::uint64_t m_posted = 0;  // jobs posted so far
    std::size_t m_busy = 0;      // workers running parts of the current job
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

// The job on a thread of its own for each part but the first (on the calling thread after the
// others when no thread can be started).
void runOnNewThreads(Job& job) {
    const std::vector<WorkPart>& parts = job.parts;
    const auto run = [&](std::size_t i) {
        try {
            job.work(parts[i]);
        } catch (...) {
            job.errors[i] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::size_t started = 1;
    try {
        threads.reserve(parts.size());
        for (; started < parts.size(); ++started) threads.emplace_back(run, started);
    } catch (const std::exception&) {
        // The parts without a thread run here below.
    }
    run(0);
    for (std::size_t i = started; i < parts.size(); ++i) run(i);
    for (std::thread& thread : threads) thread.join();
}

}  // namespace

void giveWayToWindows() {
    // The shared workers inherit the priority of the thread that starts them: they are started
    // first, so that the window's scans never run at a background thread's priority.
    WorkerPool::shared();
    constexpr int kBackgroundNice = 5;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kBackgroundNice);
}

void runParts(const std::vector<WorkPart>& parts,
              const std::function<void(const WorkPart&)>& work) {
    if (parts.empty()) return;
    Job job{parts, work, std::vector<std::exception_ptr>(parts.size())};
    if (parts.size() == 1)
        job.runClaimedParts();
    else if (!WorkerPool::shared().run(job))
        runOnNewThreads(job);
    for (const std::exception_ptr& error : job.errors)
        if (error) std::rethrow_exception(error);
}

}  // namespace tessar
