#include "platform/widgets/print_service.h"

#include <cups/cups.h>

#include <array>
#include <memory>

namespace tessar {

namespace {

struct IppDelete {
    void operator()(ipp_t* message) const { ippDelete(message); }
};

bool succeeded(ipp_status_t status) {
    return status < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

}  // namespace

std::optional<std::string> queueRefusal(const std::string& queue) {
    // A queue of a print server with instances is named "queue/instance"; the service knows
    // the queue alone.
    const std::string name = queue.substr(0, queue.find('/'));
    std::array<char, HTTP_MAX_URI> uri{};
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri.data(), static_cast<int>(uri.size()), "ipp", nullptr,
                     "localhost", ippPort(), "/printers/%s", name.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.data());
    static const char* const kWanted[] = {"printer-is-accepting-jobs", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  kWanted);
    // The request goes with the call.
    const std::unique_ptr<ipp_t, IppDelete> response(
        cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response || !succeeded(ippGetStatusCode(response.get()))) return std::nullopt;
    ipp_attribute_t* accepting =
        ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting == nullptr || ippGetBoolean(accepting, 0) != 0) return std::nullopt;
    ipp_attribute_t* message =
        ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
    const char* text = message != nullptr ? ippGetString(message, 0, nullptr) : nullptr;
    return std::string(text != nullptr ? text : "");
}

std::optional<std::string> lastRequestFailure() {
    if (succeeded(cupsLastError())) return std::nullopt;
    return std::string(cupsLastErrorString());
}

QueueJob newestJob(const std::string& queue) {
    const std::string name = queue.substr(0, queue.find('/'));
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 1, CUPS_WHICHJOBS_ALL);
    QueueJob newest;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > newest.id) newest = {jobs[i].id, jobs[i].state == IPP_JSTATE_ABORTED};
    cupsFreeJobs(count, jobs);
    return newest;
}

}  // namespace tessar
