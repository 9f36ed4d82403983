#pragma once
// How many threads this process may keep busy (the CPUs its affinity allows), and a scan of a
// list split into consecutive parts run on those threads, whose results the caller joins in
// part order so that they come out as from one scan.

#include <cstddef>
#include <functional>
#include <vector>

namespace tessar {

// The CPUs the process may run on (sched_getaffinity), at least 1.
std::size_t allowedThreads();

// Positions [begin, end) of a list, the index-th of its parts.
struct WorkPart {
    std::size_t index = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// `count` positions in consecutive parts, one per allowed thread but none shorter than
// `minPart` (a single part for fewer positions); no part for no positions.
std::vector<WorkPart> splitPositions(std::size_t count, std::size_t minPart);

// Runs `work` on every part and returns when all are done. The parts are shared out between the
// calling thread and threads kept asleep between calls (one per allowed CPU but the caller's),
// whichever is free taking the next part; while those serve another call, or from inside a
// part, each part but the first gets a thread of its own. An exception from a part is thrown
// again then, the one of the earliest part.
void runParts(const std::vector<WorkPart>& parts, const std::function<void(const WorkPart&)>& work);

// The positions at(0), ..., at(count - 1) for which keep(position) holds, in that order,
// tested in parts of at least `minPart` on the allowed threads. Neither may throw.
template <typename At, typename Keep>
std::vector<std::size_t> keptPositions(std::size_t count, std::size_t minPart, At at, Keep keep) {
    const std::vector<WorkPart> parts = splitPositions(count, minPart);
    std::vector<std::vector<std::size_t>> kept(parts.size());
    runParts(parts, [&](const WorkPart& part) {
        for (std::size_t i = part.begin; i < part.end; ++i)
            if (const std::size_t position = at(i); keep(position))
                kept[part.index].push_back(position);
    });
    if (kept.size() == 1) return std::move(kept.front());
    std::size_t total = 0;
    for (const std::vector<std::size_t>& part : kept) total += part.size();
    std::vector<std::size_t> joined;
    joined.reserve(total);
    for (const std::vector<std::size_t>& part : kept)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

}  // namespace tessar
