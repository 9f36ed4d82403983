#include "core/main/name_search.h"

#include <algorithm>

#include "core/catalogue/text.h"
#include "core/parallel/work_parts.h"

namespace tessar {

bool NameMatches(std::string_view name, std::string_view text, int mode) {
    if (text.empty()) return false;
    return mode == kSearchBegins ? startsWithFolded(name, text) : containsFolded(name, text);
}

namespace {

// Parts of the scan: a search over fewer names runs on the calling thread alone.
constexpr std::size_t kNamesPerPart = 4096;

// The positions of `list` at(0), ..., at(count - 1) whose names match, in that order.
template <typename At>
void scanNames(PositionScan& scan, const CardList& list, std::size_t count, At at,
               std::string_view text, int mode, std::vector<std::size_t>& kept) {
    scan.run(
        count, kNamesPerPart, at,
        [&](std::size_t position) { return NameMatches(list.at(position).name(), text, mode); },
        kept);
}

}  // namespace

std::vector<std::size_t> matchingPositions(const CardList& list, std::string_view text, int mode) {
    PositionScan scan;
    std::vector<std::size_t> positions;
    scanNames(
        scan, list, list.count(), [](std::size_t i) { return i; }, text, mode, positions);
    return positions;
}

const std::vector<std::size_t>& NameSearch::find(const CardList& list, std::string_view text,
                                                 int mode) {
    const auto drop = [this] {
        m_spare.push_back(std::move(m_steps.back().positions));
        m_steps.pop_back();
    };
    if (mode != m_mode || list.stamp() != m_listStamp)
        while (!m_steps.empty()) drop();
    // Back to the longest step the text still begins with.
    while (!m_steps.empty() && !text.starts_with(m_steps.back().text)) drop();
    if (!m_steps.empty() && m_steps.back().text == text) return m_steps.back().positions;
    std::vector<std::size_t> positions;
    if (!m_spare.empty()) {
        positions = std::move(m_spare.back());
        m_spare.pop_back();
    }
    if (!m_steps.empty() && !m_steps.back().text.empty()) {
        const std::vector<std::size_t>& shorter = m_steps.back().positions;
        scanNames(
            m_scan, list, shorter.size(), [&](std::size_t i) { return shorter[i]; }, text, mode,
            positions);
    } else {
        scanNames(
            m_scan, list, list.count(), [](std::size_t i) { return i; }, text, mode, positions);
    }
    m_steps.push_back({std::string(text), std::move(positions)});
    m_mode = mode;
    m_listStamp = list.stamp();
    return m_steps.back().positions;
}

int dropListHeight(int mode) {
    return mode == kSearchBegins ? kDropListHeightBegins : kDropListHeightContains;
}

std::optional<std::size_t> lastPositionNamed(const CardList& list, std::string_view name) {
    std::optional<std::size_t> found;
    for (std::size_t position = 0; position < list.count(); ++position)
        if (list.at(position).name() == name) found = position;
    return found;
}

std::optional<std::size_t> cardForDropEntry(const CardList& lv1, const CardList& entries,
                                            std::size_t entry) {
    if (entry >= entries.count()) return std::nullopt;
    const std::string_view name = entries.at(entry).name();
    const auto sameName = [name](const Card& card) { return card.name() == name; };
    const std::ptrdiff_t rank =
        std::count_if(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(entry),
                      [&](const Card* card) { return sameName(*card); });
    std::optional<std::size_t> found;
    std::ptrdiff_t seen = 0;
    std::size_t position = 0;
    for (const Card* card : lv1) {
        if (sameName(*card)) {
            found = position;
            if (seen++ == rank) break;
        }
        ++position;
    }
    return found;
}

}  // namespace tessar
