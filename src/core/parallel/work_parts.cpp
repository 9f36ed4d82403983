#include "core/parallel/work_parts.h"

#include <sched.h>

#include <algorithm>
#include <exception>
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

void runParts(const std::vector<WorkPart>& parts,
              const std::function<void(const WorkPart&)>& work) {
    std::vector<std::exception_ptr> errors(parts.size());
    const auto run = [&](std::size_t i) {
        try {
            work(parts[i]);
        } catch (...) {
            errors[i] = std::current_exception();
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
    if (!parts.empty()) run(0);
    for (std::size_t i = started; i < parts.size(); ++i) run(i);
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}

}  // namespace tessar
