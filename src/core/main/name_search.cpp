#include "core/main/name_search.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/catalogue/text.h"
#include "core/parallel/work_parts.h"

namespace tessar {

bool NameMatches(std::string_view name, std::string_view text, int mode) {
    if (text.empty()) return false;
    return mode == kSearchBegins ? startsWithFolded(name, text) : containsFolded(name, text);
}

namespace {

// Parts of a scan, each worth handing to another thread (a scan of fewer runs on the calling
// thread alone): names read, or keys read, which cost a few times less.
constexpr std::size_t kNamesPerPart = 8192;
constexpr std::size_t kKeysPerPart = 32768;

// The bit of an ASCII character in a name's key: one of its own for each letter (folded), digit
// and the space, one shared with others for any other character.
constexpr int kOwnBits = 37;
constexpr std::array<std::uint8_t, 128> kCharacterBit = [] {
    std::array<std::uint8_t, 128> bits{};
    for (int c = 0; c < 128; ++c) bits[c] = static_cast<std::uint8_t>(kOwnBits + c % 19);
    for (int c = 0; c < 26; ++c) {
        bits['a' + c] = static_cast<std::uint8_t>(c);
        bits['A' + c] = static_cast<std::uint8_t>(c);
    }
    for (int c = 0; c < 10; ++c) bits['0' + c] = static_cast<std::uint8_t>(26 + c);
    bits[' '] = 36;
    return bits;
}();

std::uint64_t characterBit(int c) {
    return std::uint64_t{1} << kCharacterBit[static_cast<std::size_t>(c)];
}

bool isAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The first character's ASCII fold plus one, 0 when there is none, in the key's top byte.
std::uint64_t firstKey(int asciiFold) {
    return static_cast<std::uint64_t>(asciiFold + 1) << 56;
}

// The positions of `list` at(0), ..., at(count - 1) whose names match, in that order; the
// names of an ASCII text are read only where their keys do not already tell.
template <typename At>
void scanNames(PositionScan& scan, const CardList& list, const NameKeys* keys, std::size_t count,
               At at, std::string_view text, int mode, std::vector<std::size_t>& kept) {
    if (keys == nullptr || text.empty() || !isAsciiText(text)) {
        scan.run(
            count, kNamesPerPart, at,
            [&](std::size_t position) { return NameMatches(list.at(position).name(), text, mode); },
            kept);
        return;
    }
    const NameKeys::Text textKey = NameKeys::textKey(text);
    // Where the keys leave names to read, parts are as short as for reading names.
    scan.run(
        count, textKey.decisive ? kKeysPerPart : kNamesPerPart, at,
        [&list, text, mode, keys = keys->data(), key = textKey](std::size_t position) {
            return NameKeys::mayMatch(keys[position], key, mode) &&
                   (key.decisive || NameMatches(list.at(position).name(), text, mode));
        },
        kept);
}

}  // namespace

NameKeys::NameKeys(const CardList& list) : m_keys(list.count()), m_stamp(list.stamp()) {
    runParts(splitPositions(list.count(), kNamesPerPart), [&](const WorkPart& part) {
        for (std::size_t i = part.begin; i < part.end; ++i) m_keys[i] = keyOf(list.at(i).name());
    });
}

std::uint64_t NameKeys::keyOf(std::string_view text) {
    std::uint64_t key = firstKey(asciiFoldOf(text));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            key |= characterBit(c);
        } else if (const int folded = asciiFoldOf(text.substr(i)); folded >= 0) {
            key |= characterBit(folded);
        }
    }
    return key;
}

NameKeys::Text NameKeys::textKey(std::string_view asciiText) {
    std::uint64_t bits = 0;
    for (const char c : asciiText) bits |= characterBit(static_cast<unsigned char>(c));
    const int first = asciiFoldOf(asciiText);
    const bool ownBit =
        asciiText.size() == 1 && kCharacterBit[static_cast<std::size_t>(first)] < kOwnBits;
    return {bits, firstKey(first), ownBit};
}

std::vector<std::size_t> matchingPositions(const CardList& list, std::string_view text, int mode) {
    PositionScan scan;
    std::vector<std::size_t> positions;
    scanNames(
        scan, list, nullptr, list.count(), [](std::size_t i) { return i; }, text, mode, positions);
    return positions;
}

void NameSearch::prepare(const CardList& list) {
    if (m_keys[0].stamp() == list.stamp()) return;
    if (m_keys[1].stamp() != list.stamp()) m_keys[1] = NameKeys(list);
    std::swap(m_keys[0], m_keys[1]);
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
    prepare(list);
    std::vector<std::size_t> positions;
    if (!m_spare.empty()) {
        positions = std::move(m_spare.back());
        m_spare.pop_back();
    }
    if (!m_steps.empty() && !m_steps.back().text.empty()) {
        const std::vector<std::size_t>& shorter = m_steps.back().positions;
        scanNames(
            m_scan, list, &m_keys[0], shorter.size(), [&](std::size_t i) { return shorter[i]; },
            text, mode, positions);
    } else {
        scanNames(
            m_scan, list, &m_keys[0], list.count(), [](std::size_t i) { return i; }, text, mode,
            positions);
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
