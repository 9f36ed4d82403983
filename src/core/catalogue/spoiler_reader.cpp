#include "core/catalogue/spoiler_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/catalogue/card_field.h"

namespace tessar {

namespace {

constexpr std::string_view kNameKey = "Card Name";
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

namespace {

constexpr char kLf = '\n';
constexpr char kCr = '\r';

// Where the first LF, CR or Ctrl-Z lies at or after `from`, or `size`. Sixteen bytes at a time
// where the processor has SSE2, else eight (the lowest flagged byte of a word is always a true
// hit), then one at a time.
std::size_t nextStop(const char* text, std::size_t from, std::size_t size) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8(kLf);
    const __m128i cr = _mm_set1_epi8(kCr);
    const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
    for (; from + 16 <= size; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr)),
                         _mm_cmpeq_epi8(block, ctrlZ));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0) return from + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101u;
        constexpr std::uint64_t kHighs = 0x8080808080808080u;
        const auto flags = [](std::uint64_t word, char c) {
            const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
            return (x - kOnes) & ~x & kHighs;
        };
        for (; from + 8 <= size; from += 8) {
            std::uint64_t word;
            std::memcpy(&word, text + from, sizeof word);
            const std::uint64_t hits = flags(word, kLf) | flags(word, kCr) | flags(word, kCtrlZ);
            if (hits != 0) return from + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
        }
    }
    for (; from < size; ++from) {
        const char c = text[from];
        if (c == kLf || c == kCr || c == kCtrlZ) return from;
    }
    return size;
}

}  // namespace

LineReader::LineReader(std::string_view text) : m_text(text) {}

bool LineReader::next(std::string_view& line) {
    const char* text = m_text.data();
    const std::size_t size = m_text.size();
    if (m_pos >= size) return false;
    const std::size_t start = m_pos;
    std::size_t stop = nextStop(text, start, size);
    // The common line ends: LF, CR LF, the end of the text.
    if (stop == size || text[stop] == kLf ||
        (text[stop] == kCr && stop + 1 < size && text[stop + 1] == kLf)) {
        line = m_text.substr(start, stop - start);
        m_pos = stop == size ? size : stop + (text[stop] == kLf ? 1 : 2);
        ++m_lineNumber;
        m_copied = false;
        return true;
    }
    if (text[stop] == kCtrlZ && stop == start) {
        m_pos = m_text.size();
        return false;
    }
    // A Ctrl-Z ends the text; a CR not ending the line is dropped.
    m_scratch.assign(text + start, stop - start);
    while (stop < size && text[stop] == kCr) {
        const std::size_t from = stop + 1;
        stop = nextStop(text, from, size);
        m_scratch.append(text + from, stop - from);
    }
    if (stop == size) {
        m_pos = size;
    } else if (text[stop] == kLf) {
        m_pos = stop + 1;
    } else {
        m_text = m_text.substr(0, stop);
        m_pos = stop;
    }
    line = m_scratch;
    ++m_lineNumber;
    m_copied = true;
    return true;
}

namespace {

constexpr std::size_t kNoColumn = kColumnCount;

// Which characters occur in some caption.
constexpr std::array<bool, 256> kInCaptions = [] {
    std::array<bool, 256> table{};
    for (const ColumnSpec& column : kColumns)
        for (const char c : column.caption) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// Compares `key` with caption I; the caption's length is a constant here, so the compiler
// turns the comparison into a few word compares instead of a library call.
template <std::size_t I>
bool isCaption(std::string_view key) {
    constexpr std::string_view caption = kColumns[I].caption;
    return key.size() == caption.size() &&
           std::memcmp(key.data(), caption.data(), caption.size()) == 0;
}

template <std::size_t... I>
std::size_t captionIndex(std::string_view key, std::index_sequence<I...>) {
    std::size_t found = kNoColumn;
    static_cast<void>(((isCaption<I>(key) && (found = I, true)) || ...));
    return found;
}

// The column whose caption is exactly `key`, or kNoColumn.
std::size_t captionIndex(std::string_view key) {
    return captionIndex(key, std::make_index_sequence<kColumnCount>());
}

constexpr std::size_t columnOf(CardField field) {
    return static_cast<std::size_t>(field);
}

// Appends `value` without its tabs to `out` (a string or the card a builder is filling).
template <typename Out>
void appendWithoutTabs(Out& out, std::string_view value) {
    for (;;) {
        const std::size_t tab = value.find('\t');
        out.appendText(value.substr(0, tab));
        if (tab == std::string_view::npos) return;
        value.remove_prefix(tab + 1);
    }
}

// Appends the clean text of `value` to `out`.
template <typename Out>
void appendCleanText(Out& out, std::string_view value) {
    // Tabs go everywhere and blanks only at the start, so a leading run of both simply goes.
    while (!value.empty() && (value.front() == '\t' || value.front() == ' '))
        value.remove_prefix(1);
    appendWithoutTabs(out, value);
}

// A string taking the pieces of a clean text.
struct TextOut {
    std::string& text;
    void appendText(std::string_view piece) { text.append(piece); }
};

// Appends the clean text of `value` to the card being filled as its next field.
void addCleanField(CardStoreBuilder& builder, std::string_view value) {
    appendCleanText(builder, value);
    builder.endField();
}

// A text made of lines joined by CRs (the card text or the flavour of the record being read),
// cleaned only when it becomes a field, so that lines dropped before then are never copied.
// The lines stay views into the file's text; only a line the line reader had to copy makes
// the text keep a copy of its own.
class JoinedText {
public:
    void clear() { assign({}, true); }
    void assign(std::string_view first, bool inText) {
        m_lines.clear();
        m_copied = !inText;
        if (m_copied) {
            m_copy.assign(first);
        } else {
            m_lines.push_back(first);
        }
    }
    void appendLine(std::string_view line, bool inText) {
        if (!m_copied && !inText) keepCopy();
        if (m_copied) {
            m_copy += '\r';
            m_copy.append(line);
        } else {
            m_lines.push_back(line);
        }
    }
    // Appends the clean text to the card being filled as its next field.
    void addTo(CardStoreBuilder& builder) const {
        if (m_copied) return addCleanField(builder, m_copy);
        // Blanks are dropped only at the start, and a CR is not one.
        appendCleanText(builder, m_lines.front());
        for (std::size_t i = 1; i < m_lines.size(); ++i) {
            builder.appendText("\r");
            appendWithoutTabs(builder, m_lines[i]);
        }
        builder.endField();
    }

private:
    void keepCopy() {
        m_copy.assign(m_lines.front());
        for (std::size_t i = 1; i < m_lines.size(); ++i) {
            m_copy += '\r';
            m_copy.append(m_lines[i]);
        }
        m_copied = true;
    }

    std::vector<std::string_view> m_lines;
    std::string m_copy;  // the whole text, once one of its lines was a copy
    bool m_copied = false;
};

}  // namespace

bool isFieldKey(std::string_view key) {
    // Nearly every key in a real file is a whole caption or starts with a character no caption
    // holds (a tab, most often); settle those without a search.
    if (key.empty() || !kInCaptions[static_cast<unsigned char>(key.front())]) return false;
    if (captionIndex(key) != kNoColumn) return true;
    return std::any_of(kColumns.begin(), kColumns.end(), [key](const ColumnSpec& column) {
        return column.caption.find(key) != std::string_view::npos;
    });
}

std::string cleanText(std::string_view value) {
    std::string out;
    TextOut writer{out};
    appendCleanText(writer, value);
    return out;
}

std::shared_ptr<CardStore> readSpoilerCards(std::string_view text, std::string_view edition,
                                            int editionIcon, RecordListener* listener) {
    CardStoreBuilder builder;
    return readSpoilerCards(text, edition, editionIcon, builder, listener);
}

std::shared_ptr<CardStore> readSpoilerCards(std::string_view text, std::string_view edition,
                                            int editionIcon, CardStoreBuilder& builder,
                                            RecordListener* listener) {
    builder.clear();  // what a read that failed may have left
    LineReader reader(text);
    std::string_view line;
    std::string name;
    JoinedText cardText;
    JoinedText flavour;

    while (reader.next(line)) {
        // Outside a record: only a line whose key is exactly the name key starts one, and the
        // character right after its colon is skipped whatever it is.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || line.substr(0, colon) != kNameKey) continue;
        if (listener != nullptr) listener->recordStarted(reader.lineNumber());
        name.clear();
        TextOut nameOut{name};
        appendCleanText(nameOut, line.substr(std::min(line.size(), colon + 2)));
        builder.startCard(name);
        cardText.clear();
        flavour.clear();
        int count = 0;
        bool closed = false;

        while (count <= 8 && reader.next(line)) {
            const bool inText = reader.lineIsInText();
            const KeyValue kv = splitField(line);
            const std::size_t column = kv.key.empty() ? kNoColumn : captionIndex(kv.key);
            const bool fieldKey = column != kNoColumn || isFieldKey(kv.key);
            const bool isCardText = column == columnOf(CardField::CardText);
            const bool isFlavor = column == columnOf(CardField::FlavorText);
            const bool isArtist = column == columnOf(CardField::Artist);

            if (!kv.value.empty() && !isCardText && !isFlavor && fieldKey) {
                if (isArtist) flavour.addTo(builder);
                addCleanField(builder, kv.value);
            }
            if (isCardText) cardText.assign(kv.value, inText);
            JoinedText& buffer = (builder.lastCardFields() == 4 && !fieldKey) ? cardText : flavour;
            buffer.appendLine(line, inText);
            if (isFlavor) {
                cardText.addTo(builder);
                flavour.assign(kv.value, inText);
            }
            if (isArtist) {
                count = 7;
            } else if (fieldKey) {
                ++count;
            }
            closed = count > 8;
        }
        if (closed) {
            builder.appendText(edition);
            builder.endField();
        }
    }
    return builder.finish(editionIcon);
}

void readSpoilerText(std::string_view text, std::string_view edition, int editionIcon,
                     CardList& out, RecordListener* listener) {
    out.appendAll(readSpoilerCards(text, edition, editionIcon, listener));
}

}  // namespace tessar
