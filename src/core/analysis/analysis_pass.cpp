#include "core/analysis/analysis_pass.h"

#include <system_error>
#include <thread>

namespace tessar {

CountedList countCopy(const CardList& list, AnalysisPass (*count)(const CardList&)) {
    // Asked before the copy is made, so that the copy keeps it.
    list.stamp();
    CountedList counted;
    std::exception_ptr copyError;
    const auto copy = [&] {
        try {
            counted.cards = list;
        } catch (...) {
            copyError = std::current_exception();
        }
    };
    // The pass runs its own parts; the copy of a long list gets a thread beside them. A pass
    // that throws waits for the copy as it leaves.
    std::jthread copier;
    if (list.count() >= 2 * kCardsPerPart && allowedThreads() > 1) {
        try {
            copier = std::jthread(copy);
        } catch (const std::system_error&) {
            // Copied here below.
        }
    }
    if (!copier.joinable()) copy();
    counted.pass = count(list);
    if (copier.joinable()) copier.join();
    if (copyError) std::rethrow_exception(copyError);
    return counted;
}

AnalysisPass emptyPass(std::span<const std::string_view> captions) {
    AnalysisPass pass;
    pass.lists.reserve(captions.size());
    for (const std::string_view caption : captions)
        pass.lists.push_back({std::string(caption), {}, std::nullopt});
    return pass;
}

}  // namespace tessar
