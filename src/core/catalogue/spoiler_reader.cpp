#include "core/catalogue/spoiler_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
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

constexpr std::size_t kNone = std::string_view::npos;

// The bytes of `text` from `from` on, and its first `count` bytes, where those are known to lie
// within it: string_view's substr checks again, and may throw, on every line.
std::string_view tailOf(std::string_view text, std::size_t from) {
    return {text.data() + from, text.size() - from};
}
std::string_view headOf(std::string_view text, std::size_t count) {
    return {text.data(), count};
}

// A piece of a line and where its last tab lies (kNone when it holds none), known from the line
// reader, so that a piece without tabs is taken whole without searching it.
struct Piece {
    std::string_view text;
    std::size_t lastTab = kNone;

    // The piece from `offset` on.
    Piece from(std::size_t offset) const {
        offset = std::min(offset, text.size());
        return {tailOf(text, offset),
                lastTab != kNone && lastTab >= offset ? lastTab - offset : kNone};
    }
};

Piece pieceOf(std::string_view text) {
    return {text, text.rfind('\t')};
}

struct KeyValue {
    std::string_view key;
    Piece value;
};

// Key before the first colon and everything after it; no colon gives an empty key and value.
KeyValue splitField(const Piece& line, std::size_t colon) {
    if (colon == kNone) return {};
    return {line.text.substr(0, colon), line.from(colon + 1)};
}

}  // namespace

namespace {

constexpr char kLf = '\n';
constexpr char kCr = '\r';
constexpr std::size_t kBlock = 64;

}  // namespace

LineReader::LineReader(std::string_view text) : m_text(text) {}

namespace {

// The bits of the first `length` bytes (all 64 from 64 on).
std::uint64_t firstBits(std::size_t length) {
    return length >= kBlock ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
}

// The 64 bytes of `text` from `at` (before its end) on; where fewer are left, a copy of them in
// `room` filled up with zeros.
const char* blockAt(std::string_view text, std::size_t at, char (&room)[kBlock]) {
    const char* const bytes = text.data() + at;
    if (text.size() - at >= kBlock) return bytes;
    std::memset(room, 0, kBlock);
    std::memcpy(room, bytes, text.size() - at);
    return room;
}

// Where the line after one ending at `stop` (a stop, or the end of the text) starts when that
// line ends plainly, at an LF, a CR LF or the end of the text; kNone for any other end.
std::size_t afterPlainEnd(std::string_view text, std::size_t stop) {
    if (stop == text.size()) return stop;
    if (text[stop] == kLf) return stop + 1;
    if (text[stop] == kCr && stop + 1 < text.size() && text[stop + 1] == kLf) return stop + 2;
    return kNone;
}

#if defined(__SSE2__)
// The stops (LF, CR, Ctrl-Z) and the tabs among 16 bytes, a bit for each.
std::uint32_t bitsOf(__m128i hits) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(hits));
}
std::uint32_t stopBits(__m128i v) {
    return bitsOf(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(kLf)), _mm_cmpeq_epi8(v, _mm_set1_epi8(kCr))),
        _mm_cmpeq_epi8(v, _mm_set1_epi8(kCtrlZ))));
}
std::uint32_t tabBits(__m128i v) {
    return bitsOf(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
}
#endif

}  // namespace

void LineReader::markChunk() {
    const std::size_t size = m_text.size();
    for (std::size_t word = m_markedWords; word < m_markedWords + kChunkWords; ++word) {
        const std::size_t start = word * kBlock;
        Marks marks{0, 0, 0};
        if (start < size) {
            // The zeros after the end of the text mark nothing.
            char last[kBlock];
            const char* const bytes = blockAt(m_text, start, last);
#if defined(__SSE2__)
            for (std::size_t i = 0; i < kBlock; i += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
                marks.stops |= std::uint64_t{stopBits(v)} << i;
                marks.colons |= std::uint64_t{bitsOf(_mm_cmpeq_epi8(v, _mm_set1_epi8(':')))} << i;
                marks.tabs |= std::uint64_t{tabBits(v)} << i;
            }
#else
            for (std::size_t i = 0; i < kBlock; ++i) {
                const char c = bytes[i];
                const std::uint64_t bit = std::uint64_t{1} << i;
                if (c == kLf || c == kCr || c == kCtrlZ) marks.stops |= bit;
                if (c == ':') marks.colons |= bit;
                if (c == '\t') marks.tabs |= bit;
            }
#endif
        }
        m_ring[word % kRingWords] = marks;
    }
    m_markedWords += kChunkWords;
}

LineReader::Marks LineReader::marksFrom(std::size_t from) {
    const std::size_t word = from / kBlock;
    while (word + 1 >= m_markedWords) markChunk();
    const Marks& first = m_ring[word % kRingWords];
    const Marks& second = m_ring[(word + 1) % kRingWords];
    const std::size_t shift = from % kBlock;
    // Shifted in two steps, so that a shift of 0 takes nothing from the second word.
    const auto join = [&](std::uint64_t a, std::uint64_t b) {
        return (a >> shift) | ((b << 1) << (kBlock - 1 - shift));
    };
    return {join(first.stops, second.stops), join(first.colons, second.colons),
            join(first.tabs, second.tabs)};
}

std::size_t LineReader::stopFrom(std::size_t from) {
    const std::size_t size = m_text.size();
    for (; from < size; from += kBlock) {
        const std::uint64_t stops = marksFrom(from).stops;
        if (stops != 0) return from + static_cast<std::size_t>(std::countr_zero(stops));
    }
    return size;
}

bool LineReader::next(std::string_view& line) {
    const std::size_t size = m_text.size();
    if (m_pos >= size) return false;
    const std::size_t start = m_pos;
    const Marks ahead = marksFrom(start);
    std::size_t stop = ahead.stops != 0
                           ? start + static_cast<std::size_t>(std::countr_zero(ahead.stops))
                           : stopFrom(start + kBlock);
    // The common line ends: LF, CR LF, the end of the text.
    if (const std::size_t after = afterPlainEnd(m_text, stop); after != kNone) {
        line = headOf(tailOf(m_text, start), stop - start);
        m_pos = after;
        ++m_lineNumber;
        m_copied = false;
        const std::size_t length = stop - start;
        const std::uint64_t colons = ahead.colons & firstBits(length);
        m_colon = colons != 0 ? static_cast<std::size_t>(std::countr_zero(colons))
                              : line.find(':', kBlock);
        // The last tab among the last 64 bytes of the line, else before them.
        const std::size_t tail = length > kBlock ? length - kBlock : 0;
        const std::uint64_t tabs =
            (tail == 0 ? ahead.tabs : marksFrom(start + tail).tabs) & firstBits(length - tail);
        m_lastTab = tabs != 0 ? tail + kBlock - 1 - static_cast<std::size_t>(std::countl_zero(tabs))
                    : tail > 0 ? line.substr(0, tail).rfind('\t')
                               : std::string_view::npos;
        return true;
    }
    return nextCopied(start, stop, line);
}

void LineReader::moveTo(std::size_t pos, std::size_t lineNumber) {
    const std::size_t word = pos / kBlock;
    // Marking goes on from there when it is past the words marked (before them, it stands
    // after the line last returned, which the ring holds).
    if (word >= m_markedWords) m_markedWords = word;
    m_pos = pos;
    m_lineNumber = lineNumber;
}

bool LineReader::nextCopied(std::size_t start, std::size_t stop, std::string_view& line) {
    const char* text = m_text.data();
    const std::size_t size = m_text.size();
    if (text[stop] == kCtrlZ && stop == start) {
        m_pos = m_text.size();
        return false;
    }
    // A Ctrl-Z ends the text; a CR not ending the line is dropped.
    m_scratch.assign(text + start, stop - start);
    while (stop < size && text[stop] == kCr) {
        const std::size_t from = stop + 1;
        stop = stopFrom(from);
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
    m_colon = m_scratch.find(':');
    m_lastTab = m_scratch.rfind('\t');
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

// Appends `piece` without its tabs to `out` (a string or the card a builder is filling).
template <typename Out>
void appendWithoutTabs(Out& out, const Piece& piece);

// The same for a piece holding a tab: the texts between its tabs one after another, and what
// follows the last tab whole. Apart from the common case, so that that one stays small.
template <typename Out>
[[gnu::noinline]] void appendBetweenTabs(Out& out, const Piece& piece) {
    std::string_view value = piece.text;
    for (std::size_t last = piece.lastTab;;) {
        const std::size_t tab = value.find('\t');
        out.appendText(value.substr(0, tab));
        value.remove_prefix(tab + 1);
        if (tab == last) return out.appendText(value);
        last -= tab + 1;
    }
}

template <typename Out>
void appendWithoutTabs(Out& out, const Piece& piece) {
    if (piece.lastTab == kNone) return out.appendText(piece.text);
    // A further line of a text most often has its only tab in front.
    if (piece.lastTab == 0) return out.appendText(tailOf(piece.text, 1));
    appendBetweenTabs(out, piece);
}

// Appends the clean text of `value` to `out`.
template <typename Out>
void appendCleanText(Out& out, const Piece& value) {
    // Most values hold one tab, the one in front of them.
    const std::string_view text = value.text;
    if (value.lastTab == 0 && (text.size() == 1 || text[1] != ' '))
        return out.appendText(tailOf(text, 1));
    // Tabs go everywhere and blanks only at the start, so a leading run of both simply goes.
    std::size_t blanks = 0;
    while (blanks < value.text.size() && (value.text[blanks] == '\t' || value.text[blanks] == ' '))
        ++blanks;
    appendWithoutTabs(out, value.from(blanks));
}

// A string taking the pieces of a clean text.
struct TextOut {
    std::string& text;
    void appendText(std::string_view piece) { text.append(piece); }
};

// Appends the clean text of `value` to the card being filled as its next field.
void addCleanField(CardStoreBuilder& builder, const Piece& value) {
    appendCleanText(builder, value);
    builder.endField();
}

// A text made of lines joined by CRs (the card text or the flavour of the record being read),
// cleaned only when it becomes a field, so that lines dropped before then are never copied.
// The lines stay views into the file's text; only a line the line reader had to copy makes
// the text keep a copy of its own.
class JoinedText {
public:
    // Empty, as a view that still points at a text: the builder copies from it.
    void clear() { assign(Piece{""}, true); }
    void assign(const Piece& first, bool inText) {
        m_lines.clear();
        m_copied = !inText;
        if (m_copied) {
            m_copy.assign(first.text);
        } else {
            m_lines.push_back(first);
        }
    }
    void appendLine(const Piece& line, bool inText) {
        if (!m_copied && !inText) keepCopy();
        if (m_copied) {
            m_copy += '\r';
            m_copy.append(line.text);
        } else {
            m_lines.push_back(line);
        }
    }
    // Appends the clean text to the card being filled as its next field.
    void addTo(CardStoreBuilder& builder) const {
        if (m_copied) return addCleanField(builder, pieceOf(m_copy));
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
        m_copy.assign(m_lines.front().text);
        for (std::size_t i = 1; i < m_lines.size(); ++i) {
            m_copy += '\r';
            m_copy.append(m_lines[i].text);
        }
        m_copied = true;
    }

    std::vector<Piece> m_lines;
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

namespace {

// The bytes of a key and its colon from `at` on, as a word read from memory holds them.
template <typename Word>
constexpr Word keyWord(std::string_view key, std::size_t at) {
    std::array<char, sizeof(Word)> bytes{};
    for (std::size_t i = 0; i < sizeof(Word); ++i)
        bytes[i] = at + i < key.size() ? key[at + i] : ':';
    return std::bit_cast<Word>(bytes);
}

// Whether `line` holds the field of column I: its key is the caption, followed by a colon and,
// unless `mayBeEmpty`, by a value (the record machine skips an empty one).
template <std::size_t I>
bool isFieldLine(std::string_view line, bool mayBeEmpty = false) {
    constexpr std::string_view caption = kColumns[I].caption;
    constexpr std::size_t size = caption.size() + 1;  // with its colon
    if (line.size() < size + (mayBeEmpty ? 0 : 1)) return false;
    // The key and its colon as the two (overlapping) words of 4 or 8 bytes that cover them:
    // the library's compare is not inlined for these sizes.
    using Word = std::conditional_t<(size >= 8), std::uint64_t, std::uint32_t>;
    static_assert(size >= sizeof(Word) && size <= 2 * sizeof(Word));
    constexpr Word head = keyWord<Word>(caption, 0);
    constexpr Word tail = keyWord<Word>(caption, size - sizeof(Word));
    Word lineHead;
    Word lineTail;
    std::memcpy(&lineHead, line.data(), sizeof(Word));
    std::memcpy(&lineTail, line.data() + size - sizeof(Word), sizeof(Word));
    return ((lineHead ^ head) | (lineTail ^ tail)) == 0;
}

// Starts the card of a record at its name line, its name written through `out` (the builder or
// what writes into it). The character right after the name key's colon is skipped whatever it
// is, with every byte of it.
template <typename Out>
void startRecord(CardStoreBuilder& builder, Out& out, const Piece& line) {
    const std::string_view text = line.text;
    std::size_t start = kNameKey.size() + 2;
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    builder.beginCard();
    appendCleanText(out, line.from(start));
    builder.endName();
}

// Where the last of `bits` lies, for the bits of the 64 bytes from `at` on.
std::size_t lastBitAt(std::size_t at, std::uint64_t bits) {
    return at + kBlock - 1 - static_cast<std::size_t>(std::countl_zero(bits));
}

// Reads the lines of a text from a place on, as LineReader does, for as long as they end
// plainly: at an LF, a CR LF or the end of the text. The text is looked at 64 bytes at a time
// for its control characters and tabs, and the lines are taken from those bits one after
// another, so that finding a line's end does not wait for a look at its own bytes.
class PlainLines {
public:
    PlainLines(std::string_view text, std::size_t pos, std::size_t lineNumber)
        : m_text(text), m_pos(pos), m_lineNumber(lineNumber) {
        markFrom(pos);
    }

    // The next line, or false at the end of the text and before a line ending otherwise (a CR
    // alone, a Ctrl-Z, any other control character but a tab), where the reader then still
    // stands.
    bool next(Piece& line) {
        const std::size_t size = m_text.size();
        const std::size_t start = m_pos;
        std::size_t lastTab = kNone;
        while (m_stops == 0) {
            if (m_tabs != 0) lastTab = lastBitAt(m_chunk, m_tabs);
            if (m_chunk + kBlock >= size) {
                // The text ends without a stop after the line.
                if (start >= size) return false;
                return take(line, start, size, lastTab, size);
            }
            markFrom(m_chunk + kBlock);
        }
        const auto bit = static_cast<unsigned>(std::countr_zero(m_stops));
        const std::size_t stop = m_chunk + bit;
        const std::uint64_t before = m_tabs & ((std::uint64_t{1} << bit) - 1);
        if (before != 0) lastTab = lastBitAt(m_chunk, before);
        m_stops &= m_stops - 1;
        m_tabs ^= before;
        if (m_text[stop] == kLf) return take(line, start, stop, lastTab, stop + 1);
        // A CR LF whose LF is the next bit.
        if (m_text[stop] == kCr && (m_stops & (std::uint64_t{1} << bit) << 1) != 0 &&
            m_text[stop + 1] == kLf) {
            m_stops &= m_stops - 1;
            return take(line, start, stop, lastTab, stop + 2);
        }
        // A CR LF across two blocks of 64 is read on from after it; at any other end the
        // reader stays before the line.
        const std::size_t after = afterPlainEnd(m_text, stop);
        markFrom(after == kNone ? start : after);
        return after != kNone && take(line, start, stop, lastTab, after);
    }
    std::size_t pos() const { return m_pos; }
    std::size_t lineNumber() const { return m_lineNumber; }

private:
    bool take(Piece& line, std::size_t start, std::size_t stop, std::size_t lastTab,
              std::size_t after) {
        line = {headOf(tailOf(m_text, start), stop - start),
                lastTab == kNone ? kNone : lastTab - start};
        m_pos = after;
        ++m_lineNumber;
        return true;
    }

    // Marks the 64 bytes from `at` on: their tabs, and as stops their other control characters
    // (below 32), among which are the line ends.
    void markFrom(std::size_t at) {
        m_chunk = at;
        const std::size_t size = m_text.size();
        if (at >= size) {
            m_stops = m_tabs = 0;
            return;
        }
        // The zeros after the end of the text are control characters: their bits are dropped.
        char last[kBlock];
        const char* const bytes = blockAt(m_text, at, last);
        const std::size_t length = std::min(size - at, kBlock);
        std::uint64_t controls = 0;
        std::uint64_t tabs = 0;
#if defined(__SSE2__)
#pragma GCC unroll 4
        for (std::size_t i = 0; i < kBlock; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            const __m128i highest = _mm_set1_epi8(31);
            controls |= std::uint64_t{bitsOf(_mm_cmpeq_epi8(_mm_max_epu8(v, highest), highest))}
                        << i;
            tabs |= std::uint64_t{tabBits(v)} << i;
        }
#else
        for (std::size_t i = 0; i < kBlock; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c < 32) controls |= std::uint64_t{1} << i;
            if (c == '\t') tabs |= std::uint64_t{1} << i;
        }
#endif
        m_tabs = tabs;
        m_stops = controls & ~tabs & firstBits(length);
    }

    std::string_view m_text;
    std::size_t m_pos;
    std::size_t m_lineNumber;
    std::size_t m_chunk = 0;    // where the bytes marked start
    std::uint64_t m_stops = 0;  // their bits after the lines read
    std::uint64_t m_tabs = 0;
};

// The card being filled by the usual records' way: pieces with 64 bytes of the text after their
// start are copied 64 bytes at a time.
struct UsualOut {
    CardStoreBuilder& builder;
    const char* textEnd;
    void appendText(std::string_view piece) {
        if (textEnd - piece.data() >= 64) return builder.appendTextOf64(piece);
        builder.appendText(piece);
    }
};

// Appends the clean value of a line isFieldLine<I> took.
template <std::size_t I>
void appendValueOfLine(UsualOut& out, const Piece& line) {
    constexpr std::size_t key = kColumns[I].caption.size() + 1;
    // Most often the line's only tab follows the colon, with no blank after it: the rest is the
    // value as it is.
    if (line.lastTab == key) {
        const std::string_view value = tailOf(line.text, key + 1);
        // Where 64 bytes of the text follow, the byte after the tab is looked at whatever the
        // value's size: an empty one is followed by its line end, no blank.
        if (out.textEnd - value.data() >= 64) {
            if (value.data()[0] != ' ') return out.builder.appendTextOf64(value);
        } else if (value.empty() || value.front() != ' ') {
            return out.builder.appendText(value);
        }
    }
    appendCleanText(out, line.from(key));
}

// Ends the field of column I of a usual record.
template <std::size_t I>
void endUsualField(UsualOut& out) {
    out.builder.endFieldAt(fieldIndex(static_cast<CardField>(I)));
}

// Adds the value of a line isFieldLine<I> took as the field of column I.
template <std::size_t I>
void addFieldOfLine(UsualOut& out, const Piece& line) {
    appendValueOfLine<I>(out, line);
    endUsualField<I>(out);
}

// Reads a line holding the field of column I, a value after its key, and adds it.
template <std::size_t I>
bool readField(PlainLines& lines, UsualOut& out) {
    Piece line;
    if (!lines.next(line) || !isFieldLine<I>(line.text)) return false;
    addFieldOfLine<I>(out, line);
    return true;
}

// Adds the text of column I (the card text or the flavour) that starts on `line`, the key line
// isFieldLine<I> took: its value, then each further line without a field key after a CR. It
// ends at the line of column Next (with a value unless `nextMayBeEmpty`), which `line` becomes;
// any other line with a field key does not fit.
template <std::size_t I, std::size_t Next>
bool readJoinedField(PlainLines& lines, UsualOut& out, Piece& line, bool nextMayBeEmpty) {
    appendValueOfLine<I>(out, line);
    for (;;) {
        if (!lines.next(line)) return false;
        const std::string_view text = line.text;
        // A key starts with a character of a caption (a further line most often with a tab).
        if (!text.empty() && kInCaptions[static_cast<unsigned char>(text.front())]) {
            if (isFieldLine<Next>(text, nextMayBeEmpty)) break;
            const std::size_t colon = text.find(':');
            if (colon != kNone && isFieldKey(text.substr(0, colon))) return false;
        }
        out.builder.appendText("\r");
        appendWithoutTabs(out, line);
    }
    endUsualField<I>(out);
    return true;
}

// Reads the rest of a record after its name line when it is the usual one: every key once, in
// the column order, with a value where the record machine wants one. Its card is then the one
// the record machine makes. Returns false at the first line that does not fit (or the end of
// the text), having added fields from the lines before it. The 64 bytes from the start of
// `edition` may be read.
bool readUsualRecord(PlainLines& lines, UsualOut& out, std::string_view edition) {
    using enum CardField;
    Piece line;
    if (!readField<columnOf(CardColor)>(lines, out) || !readField<columnOf(ManaCost)>(lines, out) ||
        !readField<columnOf(TypeClass)>(lines, out) || !readField<columnOf(PowTou)>(lines, out) ||
        !lines.next(line) || !isFieldLine<columnOf(CardText)>(line.text, true) ||
        !readJoinedField<columnOf(CardText), columnOf(FlavorText)>(lines, out, line, true) ||
        !readJoinedField<columnOf(FlavorText), columnOf(Artist)>(lines, out, line, false))
        return false;
    addFieldOfLine<columnOf(Artist)>(out, line);
    if (!readField<columnOf(Rarity)>(lines, out) || !readField<columnOf(CardNumber)>(lines, out))
        return false;
    out.builder.appendTextOf64(edition);
    endUsualField<columnOf(Edition)>(out);
    out.builder.endWellFormedCard();
    return true;
}

// Reads on from where `reader` stands, the lines outside records and the usual records, up to
// the first line PlainLines does not read or the first record that is not a usual one, and
// puts `reader` there: it reads what is left as it reads any text.
void readUsualRecords(LineReader& reader, UsualOut& out, std::string_view edition,
                      std::vector<std::size_t>* recordLines) {
    const LineReader::Place from = reader.place();
    PlainLines lines(from.text, from.pos, from.lineNumber);
    for (;;) {
        const std::size_t pos = lines.pos();
        const std::size_t lineNumber = lines.lineNumber();
        Piece line;
        if (!lines.next(line)) break;
        if (!isFieldLine<columnOf(CardField::CardName)>(line.text, true)) continue;
        startRecord(out.builder, out, line);
        if (!readUsualRecord(lines, out, edition)) {
            out.builder.dropCard();
            reader.moveTo(pos, lineNumber);
            return;
        }
        if (recordLines != nullptr) recordLines->push_back(lineNumber + 1);
    }
    reader.moveTo(lines.pos(), lines.lineNumber());
}

}  // namespace

std::string cleanText(std::string_view value) {
    std::string out;
    TextOut writer{out};
    appendCleanText(writer, pieceOf(value));
    return out;
}

std::shared_ptr<CardStore> readSpoilerCards(std::string_view text, std::string_view edition,
                                            int editionIcon,
                                            std::vector<std::size_t>* recordLines) {
    CardStoreBuilder builder;
    return readSpoilerCards(text, edition, editionIcon, builder, recordLines);
}

// The line reader and the record machine run as one loop: everything they call is inlined
// here, which takes a tenth off a card's reading.
[[gnu::flatten]] std::shared_ptr<CardStore> readSpoilerCards(
    std::string_view text, std::string_view edition, int editionIcon, CardStoreBuilder& builder,
    std::vector<std::size_t>* recordLines, RecordRules rules) {
    builder.clear();  // what a read that failed may have left
    // The cards of a spoiler file take less room than its text (the keys go), so that much
    // room ahead is nearly always enough.
    builder.reserve(text.size() + text.size() / 4);
    LineReader reader(text);
    UsualOut usual{builder, text.data() + text.size()};
    // The edition, which ends every card, with 64 bytes after it so that it too is copied 64
    // bytes at a time.
    std::string editionRoom(edition);
    editionRoom.resize(edition.size() + 64);
    const std::string_view editionText(editionRoom.data(), edition.size());
    std::string_view line;
    JoinedText cardText;
    JoinedText flavour;

    for (;;) {
        if (rules == RecordRules::UsualFirst)
            readUsualRecords(reader, usual, editionText, recordLines);
        if (!reader.next(line)) break;
        // Outside a record: only a line whose key is exactly the name key starts one.
        const std::size_t colon = reader.colon();
        if (colon == kNone || line.substr(0, colon) != kNameKey) continue;
        if (recordLines != nullptr) recordLines->push_back(reader.lineNumber());
        startRecord(builder, builder, Piece{line, reader.lastTab()});
        cardText.clear();
        flavour.clear();
        int count = 0;
        bool closed = false;

        while (count <= 8 && reader.next(line)) {
            const bool inText = reader.lineIsInText();
            const Piece whole{line, reader.lastTab()};
            const KeyValue kv = splitField(whole, reader.colon());
            const std::size_t column = kv.key.empty() ? kNoColumn : captionIndex(kv.key);
            const bool fieldKey = column != kNoColumn || isFieldKey(kv.key);
            const bool isCardText = column == columnOf(CardField::CardText);
            const bool isFlavor = column == columnOf(CardField::FlavorText);
            const bool isArtist = column == columnOf(CardField::Artist);

            if (!kv.value.text.empty() && !isCardText && !isFlavor && fieldKey) {
                if (isArtist) flavour.addTo(builder);
                addCleanField(builder, kv.value);
            }
            if (isCardText) cardText.assign(kv.value, inText);
            JoinedText& buffer = (builder.lastCardFields() == 4 && !fieldKey) ? cardText : flavour;
            buffer.appendLine(whole, inText);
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
                     CardList& out, std::vector<std::size_t>* recordLines) {
    out.appendAll(readSpoilerCards(text, edition, editionIcon, recordLines));
}

}  // namespace tessar
