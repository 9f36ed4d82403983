/*
 * Collects file names and record start lines while loading runs, then pairs records with cards by
 * position and reports those whose field count is not Card::kWellFormedFields. A record belongs to
 * the file started last, so fileStarting() has to come before the records of its file. Writing the
 * report changes nothing that was collected.
 */
#include "core/catalogue/check_report.h"

#include <algorithm>

namespace tessar {

namespace {

std::string plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

void CheckReport::fileStarting(const std::string& fileName) {
    m_files.push_back(fileName);
}

void CheckReport::recordStarted(std::size_t line) {
    m_records.push_back({m_files.empty() ? 0 : m_files.size() - 1, line});
}

std::size_t CheckReport::write(const CardList& cards, bool stopped, std::ostream& out) const {
    // Every record appends exactly one card, so records and cards pair up in order.
    const std::size_t paired = std::min(cards.count(), m_records.size());
    // The file at which loading stopped gets no card list: with 3 files started and an error, 2
    // are reported and the third is named as not read.
    const std::size_t filesRead = m_files.size() - (stopped && !m_files.empty() ? 1 : 0);
    std::size_t malformedTotal = 0;
    std::size_t next = 0;
    for (std::size_t file = 0; file < filesRead; ++file) {
        // Records lie in file order, so `next` cuts them into files in one pass; a file without
        // records gets an empty range and reports 0 cards.
        const std::size_t first = next;
        while (next < paired && m_records[next].file == file) ++next;
        std::size_t malformed = 0;
        std::string details;
        for (std::size_t i = first; i < next; ++i) {
            const Card& card = cards.at(i);
            if (card.fieldCount() == Card::kWellFormedFields) continue;
            if (++malformed <= kListedPerFile) {
                details += "  line " + std::to_string(m_records[i].line) + ": \"" +
                           std::string(card.name()) + "\" has " +
                           plural(card.fieldCount(), "field") + "\n";
            }
        }
        out << m_files[file] << ": " << plural(next - first, "card");
        if (malformed > 0) out << ", " << malformed << " malformed";
        out << "\n" << details;
        if (malformed > kListedPerFile)
            out << "  ... and " << malformed - kListedPerFile << " more\n";
        malformedTotal += malformed;
    }
    if (filesRead < m_files.size()) out << m_files.back() << ": not read\n";
    out << plural(paired, "card") << " in " << plural(filesRead, "file") << ", ";
    if (malformedTotal == 0) {
        out << "all well formed.\n";
    } else {
        out << malformedTotal << " malformed.\n";
    }
    return malformedTotal;
}

}  // namespace tessar
