#pragma once
// How many threads this process may keep busy (the CPUs its affinity allows), and a scan of a
// list split into consecutive parts run on those threads, whose results the caller joins in
// part order so that they come out as from one scan.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace tessar {

// The CPUs the process may run on (sched_getaffinity), at least 1.
std::size_t allowedThreads();

// Lowers the calling thread's priority (nice 5) for work done in the background, so that the
// window thread, the display server and the window manager get the CPU the moment they need
// it; the threads it starts inherit it, the threads runParts shares out work to do not.
void giveWayToWindows();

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

// A scan keeping the positions of a list that pass a test, with room that it keeps from one
// run to the next: a scan repeated at every key typed writes into memory it has touched before.
class PositionScan {
public:
    // The positions at(0), ..., at(count - 1) for which keep(position) holds, in that order,
    // into `kept` (whatever it held before), tested in parts of at least `minPart` on the
    // allowed threads and joined on them. Neither may throw.
    template <typename At, typename Keep>
    void run(std::size_t count, std::size_t minPart, At at, Keep keep,
             std::vector<std::size_t>& kept) {
        const std::vector<WorkPart> parts = splitPositions(count, minPart);
        if (m_parts.size() < parts.size()) m_parts.resize(parts.size());
        runParts(parts, [&](const WorkPart& part) {
            // Copies of the part's own: what they hold by value stays in registers, as no
            // position written to `mine` can change it.
            const At atHere = at;
            const Keep keepHere = keep;
            std::vector<std::size_t>& mine = m_parts[part.index];
            mine.clear();
            for (std::size_t i = part.begin; i < part.end; ++i)
                if (const std::size_t position = atHere(i); keepHere(position))
                    mine.push_back(position);
        });
        // Each part's positions are copied to where they go in the whole by a thread of its own.
        std::vector<WorkPart> pieces;
        std::size_t total = 0;
        for (const WorkPart& part : parts) {
            const std::size_t size = m_parts[part.index].size();
            pieces.push_back({part.index, total, total + size});
            total += size;
        }
        kept.resize(total);
        runParts(pieces, [&](const WorkPart& piece) {
            const std::vector<std::size_t>& mine = m_parts[piece.index];
            std::copy(mine.begin(), mine.end(),
                      kept.begin() + static_cast<std::ptrdiff_t>(piece.begin));
        });
    }

private:
    std::vector<std::vector<std::size_t>> m_parts;
};

// PositionScan::run once, into a new vector.
template <typename At, typename Keep>
std::vector<std::size_t> keptPositions(std::size_t count, std::size_t minPart, At at, Keep keep) {
    std::vector<std::size_t> kept;
    PositionScan().run(count, minPart, at, keep, kept);
    return kept;
}

}  // namespace tessar
