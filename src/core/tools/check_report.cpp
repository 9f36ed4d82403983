#include "core/tools/check_report.h"

#include <algorithm>

#include "core/tools/card_dump.h"
#include "core/tools/plural.h"

namespace tessar {

LoadCallbacks CheckReport::callbacks() {
    LoadCallbacks callbacks;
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

std::size_t CheckReport::write(const CardList& cards, std::ostream& out) const {
    // Every record appends exactly one card, so records and cards pair up in order.
    const std::size_t filesRead = m_recordLines.size();
    std::size_t malformedTotal = 0;
    std::size_t next = 0;
    for (const std::string& name : m_skipped)
        out << escapeDumpValue(name) << ": skipped, not a regular file\n";
    for (std::size_t file = 0; file < filesRead; ++file) {
        const std::vector<std::size_t>& lines = m_recordLines[file];
        const std::size_t first = next;
        next = std::min(cards.count(), first + lines.size());
        std::size_t malformed = 0;
        std::string details;
        for (std::size_t i = first; i < next; ++i) {
            const Card& card = cards.at(i);
            if (card.fieldCount() == Card::kWellFormedFields) continue;
            if (++malformed <= kListedPerFile) {
                details += "  line " + std::to_string(lines[i - first]) + ": \"" +
                           std::string(card.name()) + "\" has " +
                           plural(card.fieldCount(), "field") + "\n";
            }
        }
        out << escapeDumpValue(m_files[file]) << ": " << plural(next - first, "card");
        if (m_encodings[file] == TextEncoding::Utf8) out << ", read as UTF-8";
        if (malformed > 0) out << ", " << malformed << " malformed";
        out << "\n" << details;
        if (malformed > kListedPerFile)
            out << "  ... and " << malformed - kListedPerFile << " more\n";
        malformedTotal += malformed;
    }
    if (filesRead < m_files.size()) out << escapeDumpValue(m_files.back()) << ": not read\n";
    out << plural(next, "card") << " in " << plural(filesRead, "file") << ", ";
    if (malformedTotal == 0) {
        out << "all well formed.\n";
    } else {
        out << malformedTotal << " malformed.\n";
    }
    return malformedTotal;
}

}  // namespace tessar
