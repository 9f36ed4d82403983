#pragma once
// Text helpers over 8-bit card texts: trimming, ASCII-only case folding, and the Windows-1252
// decoding used wherever a card text is shown.

#include <string>
#include <string_view>

namespace tessar {

// Removes every character of code 32 or below from both ends.
std::string_view trimControls(std::string_view text);

// A to Z become a to z; no other byte changes.
inline char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string foldAscii(std::string_view text);
// a to z become A to Z; no other byte changes.
inline char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Case-insensitive for A-Z only: does `text` contain `needle` / start with it?
bool containsFolded(std::string_view text, std::string_view needle);
bool startsWithFolded(std::string_view text, std::string_view needle);
// Equal when A-Z and a-z are taken as the same letters.
bool equalFolded(std::string_view a, std::string_view b);

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view text);

// Windows-1252 bytes to UTF-8 (undefined code points become U+FFFD).
std::string cp1252ToUtf8(std::string_view bytes);
// UTF-8 to Windows-1252; characters it cannot hold become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// A file name as card text: the bytes as the file system has them are UTF-8 in practice and
// become Windows-1252 ('?' for a character it cannot hold); a name that is not UTF-8 keeps its
// bytes, which are then in an 8-bit code page already.
std::string fileNameToCardText(std::string_view name);

}  // namespace tessar
