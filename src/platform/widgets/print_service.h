#pragma once
// What the print service (CUPS) says of a queue and of the jobs handed to it. Qt's printing
// hands a job over without passing on whether the queue took it, so the printer asks here.

#include <optional>
#include <string>

namespace tessar {

// Why `queue` refuses jobs now: the message given with the refusal, empty when none was.
// Nothing while the queue accepts jobs, and nothing when the service cannot say.
std::optional<std::string> queueRefusal(const std::string& queue);

// The service's answer to the last request this thread made of it, when that answer was a
// failure. Ending a painter on a printer makes the hand-over of its job the last request.
std::optional<std::string> lastRequestFailure();

struct QueueJob {
    int id = 0;  // 0: no job
    bool aborted = false;
};

// This user's newest job on `queue`, finished ones too.
QueueJob newestJob(const std::string& queue);

}  // namespace tessar
