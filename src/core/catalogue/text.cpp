#include "core/catalogue/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tessar {

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; 0 marks the five undefined ones.
constexpr std::array<std::uint16_t, 32> kHighTable{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t len = b < 0x80   ? 1
                                : b < 0xC2 ? 0
                                : b < 0xE0 ? 2
                                : b < 0xF0 ? 3
                                : b < 0xF5 ? 4
                                           : 0;
        if (len == 0 || i + len > text.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        // The second byte rules out overlong forms, surrogates and code points past U+10FFFF.
        const auto second = static_cast<unsigned char>(len > 1 ? text[i + 1] : 0);
        if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second >= 0xA0) ||
            (b == 0xF0 && second < 0x90) || (b == 0xF4 && second >= 0x90))
            return false;
        i += len;
    }
    return true;
}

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

namespace {

bool equalFolded(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

}  // namespace

bool startsWithFolded(std::string_view text, std::string_view needle) {
    return needle.size() <= text.size() && equalFolded(text.data(), needle.data(), needle.size());
}

bool equalFolded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && startsWithFolded(a, b);
}

bool containsFolded(std::string_view text, std::string_view needle) {
    if (needle.empty()) return true;
    if (needle.size() > text.size()) return false;
    // Candidates for the first character are found with memchr, once for each case: this runs
    // once per card on every key typed in the search box.
    const char lower = foldAscii(needle.front());
    const char upper =
        (lower >= 'a' && lower <= 'z') ? static_cast<char>(lower - 'a' + 'A') : lower;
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
        if (equalFolded(at + 1, needle.data() + 1, rest)) return true;
        from = at + 1;
    }
    return false;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else if (b < 0xA0) {
            const std::uint16_t cp = kHighTable[b - 0x80];
            appendUtf8(out, cp == 0 ? 0xFFFD : cp);
        } else {
            appendUtf8(out, b);
        }
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = 0;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        if (len > 1) {
            if (i + len > utf8.size()) {
                out += '?';
                break;
            }
            cp = b & (0x7F >> len);
            for (std::size_t k = 1; k < len; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += len;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        const auto it = std::find(kHighTable.begin(), kHighTable.end(), cp);
        out += (cp != 0 && it != kHighTable.end())
                   ? static_cast<char>(0x80 + (it - kHighTable.begin()))
                   : '?';
    }
    return out;
}

std::string fileNameToCardText(std::string_view name) {
    return isUtf8(name) ? utf8ToCp1252(name) : std::string(name);
}

}  // namespace tessar
