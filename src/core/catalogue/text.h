#pragma once
// Text helpers over card texts, which are UTF-8 inside the program: how a file's bytes become
// that text (UTF-8 files as they are, Windows-1252 files converted once), trimming, and case
// folding for every letter (Unicode simple case folding, with ASCII on a fast path).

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

// The text with every letter in its case-folded form (Unicode simple case folding); bytes that
// are not UTF-8 stay as they are.
std::string foldText(std::string_view text);

// Whether no character outside ASCII folds to this ASCII one (true for all but k and s, which the
// Kelvin sign and the long s fold to): a search for it may then look at ASCII bytes alone.
bool onlyAsciiFoldsTo(char c);

// The ASCII character that the character at the start of `text` folds to, or -1 when it folds
// to none (or `text` is empty).
int asciiFoldOf(std::string_view text);

// Case ignored for every letter: does `text` contain `needle` / start with it? Are they equal?
// Bytes that are not UTF-8 match only themselves.
bool containsFolded(std::string_view text, std::string_view needle);
bool startsWithFolded(std::string_view text, std::string_view needle);
bool equalFolded(std::string_view a, std::string_view b);

// Whether the text is strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view text);

// Windows-1252 bytes to UTF-8. The five bytes it leaves undefined become the control
// characters of the same number (U+0081 ...), so that the conversion loses nothing.
std::string cp1252ToUtf8(std::string_view bytes);
// The same written from `out` on, which has room for the bytes and two more for each byte
// above ASCII; returns the end.
char* cp1252ToUtf8(std::string_view bytes, char* out);
// Whether every character of the UTF-8 text has a Windows-1252 byte (cp1252ToUtf8's inverse).
bool fitsCp1252(std::string_view utf8);
// UTF-8 to Windows-1252; characters it cannot hold become '?'.
std::string utf8ToCp1252(std::string_view utf8);

enum class TextEncoding { Windows1252, Utf8 };

// A file's text in the program's form and the encoding it was read in.
struct FileText {
    std::string_view text;
    TextEncoding encoding;
};

// A file that is valid UTF-8 and holds a byte above 127 is UTF-8 (a byte-order mark at its start
// is dropped); any other file is Windows-1252. This gives the encoding and the text, which for a
// Windows-1252 file holding a byte above 127 is still to be converted (`convert`).
struct FileEncoding {
    FileText file;
    bool convert;
};
FileEncoding detectFileEncoding(std::string_view bytes);

// The file's text in the program's form: detectFileEncoding, converted into `scratch` when
// needed. The text lives as long as `bytes` and `scratch` (whose size is then no text's).
FileText decodeFileText(std::string_view bytes, std::string& scratch);

// A file name as card text: the bytes as the file system has them are UTF-8 in practice; a name
// that is not UTF-8 is taken as Windows-1252.
std::string fileNameToCardText(std::string_view name);

}  // namespace tessar
