/*
 * Gathers what the loader announces while it runs, then matches it with the loaded cards to report
 * those with the wrong number of fields. The callbacks fill parallel lists: a name is added when a
 * file starts, its record lines and encoding once it has been read. write must therefore run after
 * loading, and index n means the same file in each of the three lists. A name without record lines
 * marks the file at which loading stopped.
 */
#include "core/tools/check_report.h"

#include <algorithm>

#include "core/tools/card_dump.h"

namespace tessar {

LoadCallbacks CheckReport::callbacks() {
    LoadCallbacks callbacks;
    // The callbacks capture this, so the report must stay alive and in place for as long as the
    // loader may call them.
    callbacks.fileStarting = [this](const std::string& name) { m_files.push_back(name); };
    callbacks.fileRead = [this](std::vector<std::size_t> recordLines, TextEncoding encoding) {
        m_recordLines.push_back(std::move(recordLines));
        m_encodings.push_back(encoding);
    };
    callbacks.entriesSkipped = [this](const std::vector<std::filesystem::path>& entries) {
        for (const auto& entry : entries) m_skipped.push_back(entry.filename().string());
    };
    return callbacks;
}

namespace {

UserMessage countOf(std::string_view text, std::uint64_t n) {
    return {text, {}, n};
}

}  // namespace

std::size_t CheckReport::write(const CardList& cards, std::ostream& out,
                               const ReportText& text) const {
    // Every record appends exactly one card, so records and cards pair up in order.
    const std::size_t filesRead = m_recordLines.size();
    std::size_t malformedTotal = 0;
    std::size_t next = 0;
    for (const std::string& name : m_skipped)
        out << text({userText("core", "%1: skipped, not a regular file"),
                     {MessagePart::fileName(escapeDumpValue(name))}})
            << "\n";
    for (std::size_t file = 0; file < filesRead; ++file) {
        const std::vector<std::size_t>& lines = m_recordLines[file];
        const std::size_t first = next;
        // Each file takes the next run of cards: files of 3 and 2 records cover cards 0 to 2 and 3
        // to 4. The minimum keeps the run inside the list if it holds fewer cards than records.
        next = std::min(cards.count(), first + lines.size());
        std::size_t malformed = 0;
        std::string details;
        for (std::size_t i = first; i < next; ++i) {
            const Card& card = cards.at(i);
            if (card.fieldCount() == Card::kWellFormedFields) continue;
            // Counts before testing the limit, so cards beyond the listed ones still reach the
            // totals.
            if (++malformed <= kListedPerFile) {
                details += "  " +
                           text({userText("core", "line %1: \"%2\" has %3"),
                                 {std::to_string(lines[i - first]), std::string(card.name()),
                                  countOf(userCount("core", "%n field(s)"), card.fieldCount())}}) +
                           "\n";
            }
        }
        out << escapeDumpValue(m_files[file]) << ": "
            << text(countOf(userCount("core", "%n card(s)"), next - first));
        if (m_encodings[file] == TextEncoding::Utf8)
            out << text({userText("core", ", read as UTF-8")});
        if (malformed > 0)
            out << text({userText("core", ", %1 malformed"), {std::to_string(malformed)}});
        // The details were held back until now because the file's heading, with its malformed
        // count, has to come first.
        out << "\n" << details;
        if (malformed > kListedPerFile)
            out << "  "
                << text({userText("core", "... and %1 more"),
                         {std::to_string(malformed - kListedPerFile)}})
                << "\n";
        malformedTotal += malformed;
    }
    if (filesRead < m_files.size())
        out << text({userText("core", "%1: not read"),
                     {MessagePart::fileName(escapeDumpValue(m_files.back()))}})
            << "\n";
    const MessagePart cardCount = countOf(userCount("core", "%n card(s)"), next);
    const MessagePart fileCount = countOf(userCount("core", "%n file(s)"), filesRead);
    out << (malformedTotal == 0
                ? text({userText("core", "%1 in %2, all well formed."), {cardCount, fileCount}})
                : text({userText("core", "%1 in %2, %3 malformed."),
                        {cardCount, fileCount, std::to_string(malformedTotal)}}))
        << "\n";
    return malformedTotal;
}

}  // namespace tessar
