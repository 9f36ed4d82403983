/*
 * Asks the CUPS service about print queues: whether a queue refuses jobs, why the last request
 * failed and which job is newest. Each question first fetches the call table from cups(), which
 * loads the library once and gives null if that fails; the answer is then empty. Only
 * queueRefusal() builds an IPP request by hand. lastRequestFailure() reads a status that libcups
 * keeps per thread, so it must follow the failed call on the same thread, before another request
 * replaces it.
 */
#include "platform/widgets/print_service.h"

#include <cups/cups.h>

#include <QLibrary>
#include <array>
#include <memory>
#include <optional>

namespace tessar {

namespace {

// The calls into libcups. The library is opened at the first question rather than linked:
// linked, it and the libraries it stands on (TLS, Kerberos, service discovery) would be loaded
// and set up at every start of the program, which prints rarely.
struct Cups {
    // decltype takes only the type from the header, so naming the function here creates no link to
    // the library.
    decltype(&::httpAssembleURIf) httpAssembleURIf = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
    decltype(&::ippNewRequest) ippNewRequest = nullptr;
    decltype(&::ippAddString) ippAddString = nullptr;
    decltype(&::ippAddStrings) ippAddStrings = nullptr;
    decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
    decltype(&::ippGetStatusCode) ippGetStatusCode = nullptr;
    decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
    decltype(&::ippGetBoolean) ippGetBoolean = nullptr;
    decltype(&::ippGetString) ippGetString = nullptr;
    decltype(&::ippDelete) ippDelete = nullptr;
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsGetJobs2) cupsGetJobs2 = nullptr;
    decltype(&::cupsFreeJobs) cupsFreeJobs = nullptr;
};

template <typename Function>
bool resolve(QLibrary& library, const char* name, Function& function) {
    // Nothing checks that the name and the field belong together; a wrong pair would call a
    // function through a foreign signature.
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// The library's calls, or null when it is not installed: then the service cannot say.
const Cups* cups() {
    // The static runs this once, and a failure is remembered too: a library installed later is
    // found only after a restart.
    static const std::optional<Cups> loaded = []() -> std::optional<Cups> {
        QLibrary library(QStringLiteral("cups"), 2);
        Cups calls;
        // All calls or none: one missing name rejects the table, so callers need to check only the
        // table's pointer.
        if (!resolve(library, "httpAssembleURIf", calls.httpAssembleURIf) ||
            !resolve(library, "ippPort", calls.ippPort) ||
            !resolve(library, "ippNewRequest", calls.ippNewRequest) ||
            !resolve(library, "ippAddString", calls.ippAddString) ||
            !resolve(library, "ippAddStrings", calls.ippAddStrings) ||
            !resolve(library, "cupsDoRequest", calls.cupsDoRequest) ||
            !resolve(library, "ippGetStatusCode", calls.ippGetStatusCode) ||
            !resolve(library, "ippFindAttribute", calls.ippFindAttribute) ||
            !resolve(library, "ippGetBoolean", calls.ippGetBoolean) ||
            !resolve(library, "ippGetString", calls.ippGetString) ||
            !resolve(library, "ippDelete", calls.ippDelete) ||
            !resolve(library, "cupsLastError", calls.cupsLastError) ||
            !resolve(library, "cupsLastErrorString", calls.cupsLastErrorString) ||
            !resolve(library, "cupsGetJobs2", calls.cupsGetJobs2) ||
            !resolve(library, "cupsFreeJobs", calls.cupsFreeJobs))
            return std::nullopt;
        // The library stays loaded: QLibrary unloads only when asked to.
        return calls;
    }();
    return loaded ? &*loaded : nullptr;
}

struct IppDelete {
    // The table cannot be null here, since a response exists only after cups() gave one;
    // unique_ptr skips the deleter for a null response.
    void operator()(ipp_t* message) const { cups()->ippDelete(message); }
};

bool succeeded(ipp_status_t status) {
    // IPP numbers its successes below the redirections and its errors above them: 0x0001 passes,
    // 0x0406 (not found) fails.
    return status < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

}  // namespace

// A value means that the queue refuses jobs, and holds the printer's message, which may be empty.
// No value means that it accepts them or that no answer was to be had.
std::optional<std::string> queueRefusal(const std::string& queue) {
    // A queue of a print server with instances is named "queue/instance"; the service knows
    // the queue alone.
    const Cups* const library = cups();
    if (library == nullptr) return std::nullopt;
    // "office/duplex" gives "office". Without a slash find() returns npos, and substr() keeps the
    // whole name.
    const std::string name = queue.substr(0, queue.find('/'));
    std::array<char, HTTP_MAX_URI> uri{};
    // The queue name is percent-encoded on the way in, so a space in it becomes "%20".
    library->httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), static_cast<int>(uri.size()), "ipp",
                              nullptr, "localhost", library->ippPort(), "/printers/%s",
                              name.c_str());
    ipp_t* request = library->ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    library->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                          uri.data());
    static const char* const kWanted[] = {"printer-is-accepting-jobs", "printer-state-message"};
    // The 2 is the length of kWanted and must change with it.
    library->ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2,
                           nullptr, kWanted);
    // The request goes with the call.
    const std::unique_ptr<ipp_t, IppDelete> response(
        library->cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response || !succeeded(library->ippGetStatusCode(response.get()))) return std::nullopt;
    ipp_attribute_t* accepting =
        library->ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // A reply without the attribute does not count as a refusal.
    if (accepting == nullptr || library->ippGetBoolean(accepting, 0) != 0) return std::nullopt;
    ipp_attribute_t* message =
        library->ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
    const char* text = message != nullptr ? library->ippGetString(message, 0, nullptr) : nullptr;
    return std::string(text != nullptr ? text : "");
}

std::optional<std::string> lastRequestFailure() {
    const Cups* const library = cups();
    if (library == nullptr || succeeded(library->cupsLastError())) return std::nullopt;
    return std::string(library->cupsLastErrorString());
}

QueueJob newestJob(const std::string& queue) {
    const Cups* const library = cups();
    if (library == nullptr) return {};
    const std::string name = queue.substr(0, queue.find('/'));
    cups_job_t* jobs = nullptr;
    // The 1 limits the list to the user's own jobs. Finished jobs are included, as an aborted one
    // would otherwise be gone from it.
    const int count =
        library->cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 1, CUPS_WHICHJOBS_ALL);
    QueueJob newest;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > newest.id) newest = {jobs[i].id, jobs[i].state == IPP_JSTATE_ABORTED};
    library->cupsFreeJobs(count, jobs);
    return newest;
}

}  // namespace tessar
