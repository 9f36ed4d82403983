#include "core/catalogue/spoiler_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/catalogue/card_field.h"

namespace tessar {

namespace {

constexpr std::string_view kNameKey = "Card Name";
constexpr std::string_view kCardTextKey = "Card Text";
constexpr std::string_view kFlavorKey = "Flavor Text";
constexpr std::string_view kArtistKey = "Artist";
constexpr char kCtrlZ = 26;

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// Key before the first colon and everything after it; no colon gives an empty key and value.
KeyValue splitField(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return {};
    return {line.substr(0, colon), line.substr(colon + 1)};
}

}  // namespace

LineReader::LineReader(std::string_view text) : m_text(text) {
    const void* z = std::memchr(text.data(), kCtrlZ, text.size());
    if (z != nullptr) m_text = text.substr(0, static_cast<const char*>(z) - text.data());
}

bool LineReader::next(std::string_view& line) {
    if (m_pos >= m_text.size()) return false;
    std::size_t end = m_text.find('\n', m_pos);
    const std::size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
    if (end == std::string_view::npos) end = m_text.size();
    std::string_view raw = m_text.substr(m_pos, end - m_pos);
    m_pos = next;
    ++m_lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.find('\r') == std::string_view::npos) {
        line = raw;
        return true;
    }
    m_scratch.clear();
    for (char c : raw)
        if (c != '\r') m_scratch += c;
    line = m_scratch;
    return true;
}

bool isFieldKey(std::string_view key) {
    if (key.empty()) return false;
    return std::any_of(kColumns.begin(), kColumns.end(), [key](const ColumnSpec& column) {
        return column.caption.find(key) != std::string_view::npos;
    });
}

std::string cleanText(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '\t') continue;
        if (c == ' ' && out.empty()) continue;
        out += c;
    }
    return out;
}

void readSpoilerText(std::string_view text, std::string_view edition, int editionIcon,
                     CardList& out, RecordListener* listener) {
    LineReader reader(text);
    std::string_view line;
    std::vector<std::string> fields;
    std::string cardText;
    std::string flavour;

    while (reader.next(line)) {
        // Outside a record: only a line whose key is exactly the name key starts one, and the
        // character right after its colon is skipped whatever it is.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || line.substr(0, colon) != kNameKey) continue;
        if (listener != nullptr) listener->recordStarted(reader.lineNumber());
        const std::string name = cleanText(line.substr(std::min(line.size(), colon + 2)));
        fields.clear();
        cardText.clear();
        flavour.clear();
        int count = 0;
        bool closed = false;

        while (count <= 8 && reader.next(line)) {
            const KeyValue kv = splitField(line);
            const bool fieldKey = isFieldKey(kv.key);
            const bool isCardText = kv.key == kCardTextKey;
            const bool isFlavor = kv.key == kFlavorKey;
            const bool isArtist = kv.key == kArtistKey;

            if (!kv.value.empty() && !isCardText && !isFlavor && fieldKey) {
                if (isArtist) fields.push_back(cleanText(flavour));
                fields.push_back(cleanText(kv.value));
            }
            if (isCardText) cardText.assign(kv.value);
            std::string& buffer = (fields.size() == 4 && !fieldKey) ? cardText : flavour;
            buffer += '\r';
            buffer.append(line);
            if (isFlavor) {
                fields.push_back(cleanText(cardText));
                flavour.assign(kv.value);
            }
            if (isArtist) {
                count = 7;
            } else if (fieldKey) {
                ++count;
            }
            closed = count > 8;
        }
        if (closed) fields.emplace_back(edition);
        out.append(makeCard(name, fields, editionIcon));
    }
}

}  // namespace tessar
