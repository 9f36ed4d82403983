#include "core/catalogue/text.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessar {

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; the five it leaves undefined keep their own
// number.
constexpr std::array<std::uint16_t, 32> kHighTable{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The UTF-8 form of each Windows-1252 byte from 0x80 up.
struct Encoded {
    std::array<char, 3> bytes;
    std::uint8_t size;
};
constexpr std::array<Encoded, 128> kCp1252Utf8 = [] {
    std::array<Encoded, 128> table{};
    for (std::size_t b = 0x80; b <= 0xFF; ++b) {
        const char32_t cp = b < 0xA0 ? kHighTable[b - 0x80] : static_cast<char32_t>(b);
        Encoded& e = table[b - 0x80];
        if (cp < 0x800) {
            e = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))}, 2};
        } else {
            e = {
                {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (cp & 0x3F))},
                3};
        }
    }
    return table;
}();

// Where the first byte above 127 lies, or the size: sixteen bytes at a time where the processor
// has SSE2, else eight.
std::size_t firstHighByte(std::string_view text) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            const std::uint64_t high = word & 0x8080808080808080u;
            if (high != 0) return i + static_cast<std::size_t>(std::countr_zero(high)) / 8;
        }
    }
    for (; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80) return i;
    return size;
}

bool isAscii(std::string_view text) {
    unsigned char all = 0;
    for (const char c : text) all |= static_cast<unsigned char>(c);
    return all < 0x80;
}

// The length of the strict UTF-8 sequence at `i`, or 0 when there is none.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    const std::size_t len = lead < 0xC2   ? 0
                            : lead < 0xE0 ? 2
                            : lead < 0xF0 ? 3
                            : lead < 0xF5 ? 4
                                          : 0;
    if (len == 0 || i + len > text.size()) return 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    return len;
}

// A byte that starts no UTF-8 sequence stands for itself, apart from every character.
constexpr char32_t kLoneByte = 0x110000;

struct Decoded {
    char32_t cp;
    std::size_t size;
};

Decoded decodeAt(std::string_view text, std::size_t i) {
    const std::size_t len = sequenceLength(text, i);
    const auto lead = static_cast<unsigned char>(text[i]);
    if (len == 0) return {kLoneByte + lead, 1};
    if (len == 1) return {lead, 1};
    char32_t cp = lead & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return {cp, len};
}

char32_t foldCodePoint(char32_t cp) {
    if (cp < 0x80) return static_cast<unsigned char>(foldAscii(static_cast<char>(cp)));
    if (cp >= kLoneByte) return cp;
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
}

Decoded foldedAt(std::string_view text, std::size_t i) {
    const Decoded d = decodeAt(text, i);
    return {foldCodePoint(d.cp), d.size};
}

// Only two characters outside ASCII fold into it: the Kelvin sign to k and the long s to s.
constexpr std::string_view kKelvinSign = "\xE2\x84\xAA";
constexpr std::string_view kLongS = "\xC5\xBF";

bool foldedFromOutsideAscii(std::string_view asciiNeedle) {
    return !std::all_of(asciiNeedle.begin(), asciiNeedle.end(), onlyAsciiFoldsTo);
}

// Where in `text` the match of `needle` from `from` on ends with case ignored, or npos.
std::size_t foldedMatchEnd(std::string_view text, std::size_t from, std::string_view needle) {
    for (std::size_t n = 0; n < needle.size();) {
        if (from >= text.size()) return std::string_view::npos;
        const Decoded want = foldedAt(needle, n);
        const Decoded got = foldedAt(text, from);
        if (want.cp != got.cp) return std::string_view::npos;
        n += want.size;
        from += got.size;
    }
    return from;
}

bool equalAsciiFolded(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

// containsFolded for an ASCII needle: outside ASCII only the two characters above fold into
// it, so every other match lies in the ASCII bytes of the text.
bool containsAsciiFolded(std::string_view text, std::string_view needle) {
    if (needle.size() > text.size()) return false;
    // Candidates for the first character are found with memchr, once for each case: this runs
    // once per card on every key typed in the search box.
    const char lower = foldAscii(needle.front());
    const char upper = upperAscii(lower);
    const std::size_t rest = needle.size() - 1;
    const char* from = text.data();
    const char* const last = text.data() + (text.size() - needle.size());
    while (from <= last) {
        const auto span = static_cast<std::size_t>(last - from) + 1;
        const auto* atLower = static_cast<const char*>(std::memchr(from, lower, span));
        const auto* atUpper =
            upper == lower ? nullptr : static_cast<const char*>(std::memchr(from, upper, span));
        const char* at = atLower == nullptr   ? atUpper
                         : atUpper == nullptr ? atLower
                                              : std::min(atLower, atUpper);
        if (at == nullptr) return false;
        if (equalAsciiFolded(at + 1, needle.data() + 1, rest)) return true;
        from = at + 1;
    }
    return false;
}

// The Windows-1252 byte of a code point, or 0 when it has none.
unsigned char cp1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    const auto it = std::find(kHighTable.begin(), kHighTable.end(), cp);
    return it == kHighTable.end() ? 0
                                  : static_cast<unsigned char>(0x80 + (it - kHighTable.begin()));
}

}  // namespace

std::string_view trimControls(std::string_view text) {
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && isControl(text.back())) text.remove_suffix(1);
    return text;
}

std::string foldAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = foldAscii(c);
    return out;
}

bool onlyAsciiFoldsTo(char c) {
    const char folded = foldAscii(c);
    return folded != 'k' && folded != 's';
}

int asciiFoldOf(std::string_view text) {
    if (text.empty()) return -1;
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) return static_cast<unsigned char>(foldAscii(static_cast<char>(lead)));
    if (text.starts_with(kKelvinSign)) return 'k';
    if (text.starts_with(kLongS)) return 's';
    return -1;
}

std::string foldText(std::string_view text) {
    if (isAscii(text)) return foldAscii(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = foldedAt(text, i);
        if (d.cp >= kLoneByte) {
            out += text[i];
        } else {
            appendUtf8(out, d.cp);
        }
        i += d.size;
    }
    return out;
}

bool startsWithFolded(std::string_view text, std::string_view needle) {
    if (isAscii(needle)) {
        // Every character of the needle takes at least a byte of the text. While the text's
        // bytes are ASCII they are its characters; one outside ASCII may be the Kelvin sign
        // or the long s, which the whole comparison below handles.
        if (needle.size() > text.size()) return false;
        std::size_t i = 0;
        for (; i < needle.size() && static_cast<unsigned char>(text[i]) < 0x80; ++i)
            if (foldAscii(text[i]) != foldAscii(needle[i])) return false;
        if (i == needle.size()) return true;
        if (!foldedFromOutsideAscii(needle)) return false;
    }
    return foldedMatchEnd(text, 0, needle) != std::string_view::npos;
}

bool equalFolded(std::string_view a, std::string_view b) {
    if (isAscii(a) && isAscii(b))
        return a.size() == b.size() && equalAsciiFolded(a.data(), b.data(), a.size());
    return foldedMatchEnd(a, 0, b) == a.size();
}

bool containsFolded(std::string_view text, std::string_view needle) {
    if (needle.empty()) return true;
    if (isAscii(needle)) {
        if (containsAsciiFolded(text, needle)) return true;
        if (!foldedFromOutsideAscii(needle) || firstHighByte(text) == text.size() ||
            (text.find(kKelvinSign) == std::string_view::npos &&
             text.find(kLongS) == std::string_view::npos))
            return false;
    }
    const char32_t first = foldedAt(needle, 0).cp;
    for (std::size_t i = 0; i < text.size();) {
        // A character outside ASCII is never the fold of an ASCII one.
        if (first >= 0x80 && static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        if (foldedMatchEnd(text, i, needle) != std::string_view::npos) return true;
        i += decodeAt(text, i).size;
    }
    return false;
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0;;) {
        i += firstHighByte(text.substr(i));
        if (i >= text.size()) return true;
        const std::size_t len = sequenceLength(text, i);
        if (len == 0) return false;
        i += len;
    }
}

char* cp1252ToUtf8(std::string_view bytes, char* out) {
    // Three bytes are written for a character whatever its size, and sixteen for a block of
    // bytes whatever of it is ASCII; the room is there, as the text up to then took no more
    // than its bytes and two for each byte above ASCII.
    const auto convertOne = [&](unsigned char byte) {
        const Encoded& e = kCp1252Utf8[byte - 0x80];
        std::memcpy(out, e.bytes.data(), e.bytes.size());
        out += e.size;
    };
#if defined(__SSE2__)
    // Sixteen bytes at a time are copied as they are looked at, up to the first one above ASCII
    // among them: files hold about one such byte in two hundred.
    const char* in = bytes.data();
    const char* const end = in + bytes.size();
    while (end - in >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (mask == 0) {
            in += 16;
            out += 16;
            continue;
        }
        const auto ascii = static_cast<std::size_t>(std::countr_zero(mask));
        out += ascii;
        in += ascii;
        convertOne(static_cast<unsigned char>(*in++));
    }
    bytes = {in, static_cast<std::size_t>(end - in)};
#endif
    for (;;) {
        const std::size_t run = firstHighByte(bytes);
        std::memcpy(out, bytes.data(), run);
        out += run;
        if (run == bytes.size()) return out;
        convertOne(static_cast<unsigned char>(bytes[run]));
        bytes.remove_prefix(run + 1);
    }
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out(bytes.size() * 3, '\0');
    out.resize(static_cast<std::size_t>(cp1252ToUtf8(bytes, out.data()) - out.data()));
    return out;
}

bool fitsCp1252(std::string_view utf8) {
    for (std::size_t i = firstHighByte(utf8); i < utf8.size();) {
        const Decoded d = decodeAt(utf8, i);
        if (d.cp >= kLoneByte || cp1252Byte(d.cp) == 0) return false;
        i += d.size;
    }
    return true;
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded d = decodeAt(utf8, i);
        const unsigned char byte = d.cp >= kLoneByte ? 0 : cp1252Byte(d.cp);
        out += byte == 0 && d.cp != 0 ? '?' : static_cast<char>(byte);
        i += d.size;
    }
    return out;
}

FileEncoding detectFileEncoding(std::string_view bytes) {
    const std::size_t high = firstHighByte(bytes);
    if (high == bytes.size()) return {{bytes, TextEncoding::Windows1252}, false};
    if (isUtf8(bytes.substr(high))) {
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
        return {{bytes, TextEncoding::Utf8}, false};
    }
    return {{bytes, TextEncoding::Windows1252}, true};
}

FileText decodeFileText(std::string_view bytes, std::string& scratch) {
    const FileEncoding detected = detectFileEncoding(bytes);
    if (!detected.convert) return detected.file;
    // The scratch keeps its size from file to file, so that it is written without being cleared.
    if (scratch.size() < bytes.size() * 3) scratch.resize(bytes.size() * 3);
    const char* const end = cp1252ToUtf8(bytes, scratch.data());
    return {{scratch.data(), static_cast<std::size_t>(end - scratch.data())},
            TextEncoding::Windows1252};
}

std::string fileNameToCardText(std::string_view name) {
    return isUtf8(name) ? std::string(name) : cp1252ToUtf8(name);
}

}  // namespace tessar
