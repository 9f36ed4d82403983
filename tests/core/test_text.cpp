// How a file's bytes become card text (UTF-8 or Windows-1252), the conversions between the two,
// and case ignored for every letter.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>

#include "case_name.h"
#include "core/catalogue/text.h"

namespace tessar {
namespace {

using test::PrintTo;

struct DecodeCase {
    // Names the case for the reader of the table; the test itself does not use it.
    const char* label;
    std::string bytes;
    std::string text;
    TextEncoding encoding;
};

class DecodeFileText : public testing::TestWithParam<DecodeCase> {};

// The encoding is checked along with the text because plain ASCII reads the same either way, and
// the text alone would not show which was chosen.
TEST_P(DecodeFileText, ReadsUtf8AsItIsAndWindows1252Converted) {
    const DecodeCase& c = GetParam();
    std::string scratch;
    const FileText read = decodeFileText(c.bytes, scratch);
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.encoding, c.encoding);
}

// The choice is made for the whole text: in OneBadByteLate a single 0xE9 at the end turns the "Ω"
// at the front into its two bytes read apart, "Î©". Pure ASCII counts as Windows-1252, and a byte
// order mark alone is enough for UTF-8. The mark is dropped only when the rest is valid UTF-8;
// otherwise its three bytes stay as "ï»¿". Overlong forms, surrogates, values past U+10FFFF and
// sequences cut short all count as not UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Files, DecodeFileText,
    testing::Values(
        DecodeCase{"Empty", "", "", TextEncoding::Windows1252},
        DecodeCase{"AsciiIsWindows1252", "Ash Wolf\r\n", "Ash Wolf\r\n", TextEncoding::Windows1252},
        DecodeCase{"Utf8", "Winter’s Grip Ω", "Winter’s Grip Ω", TextEncoding::Utf8},
        DecodeCase{"ByteOrderMarkSkipped",
                   "\xEF\xBB\xBF"
                   "Renée",
                   "Renée", TextEncoding::Utf8},
        DecodeCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", "", TextEncoding::Utf8},
        DecodeCase{"Windows1252", "Winter\x92s Grip \xE9", "Winter’s Grip é",
                   TextEncoding::Windows1252},
        DecodeCase{"ByteOrderMarkBeforeWindows1252Stays",
                   "\xEF\xBB\xBF"
                   "caf\xE9",
                   "ï»¿café", TextEncoding::Windows1252},
        DecodeCase{"OneBadByteLate", "Ωmega " + std::string(40, 'a') + "\xE9",
                   "Î©mega " + std::string(40, 'a') + "é", TextEncoding::Windows1252},
        DecodeCase{"OverlongForm", "\xC0\xAF", "À¯", TextEncoding::Windows1252},
        DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", "à€¯", TextEncoding::Windows1252},
        DecodeCase{"Surrogate", "\xED\xA0\x80", "í\u00A0€", TextEncoding::Windows1252},
        DecodeCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "ô\u0090€€",
                   TextEncoding::Windows1252},
        DecodeCase{"CutShort", "Ash \xE2\x80", "Ash â€", TextEncoding::Windows1252},
        DecodeCase{"FourBytes", "\xF0\x9F\x90\xBA Wolf", "\xF0\x9F\x90\xBA Wolf",
                   TextEncoding::Utf8}));

// Every byte survives the way to UTF-8 and back, the five undefined ones too.
TEST(Windows1252, EveryByteComesBack) {
    std::string all;
    // Starts at 1, so the null byte is not part of the check.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_TRUE(isUtf8(utf8));
    EXPECT_TRUE(fitsCp1252(utf8));
    EXPECT_EQ(utf8ToCp1252(utf8), all);
    // Spells out four bytes, since a round trip alone would also pass with two tables that are
    // wrong in the same way. 0x81 has no character and becomes U+0081.
    EXPECT_EQ(cp1252ToUtf8("\x80\x81\x9F\xFF"), "€\u0081Ÿÿ");
}

// A byte above ASCII is found wherever it lies in a long run of ASCII (looked at in blocks).
TEST(Windows1252, AByteAboveAsciiAnywhereInALongRun) {
    constexpr std::size_t kLength = 200;
    for (std::size_t at = 0; at < kLength; ++at) {
        std::string text(kLength, 'a');
        text[at] = '\xE9';
        // Two bytes replace the one, so the result is 201 long, with the ASCII on both sides
        // unmoved.
        EXPECT_EQ(cp1252ToUtf8(text),
                  std::string(at, 'a') + "é" + std::string(kLength - 1 - at, 'a'))
            << at;
        // 0xE9 opens a sequence of three bytes, but an "a" or the end of the text follows it.
        EXPECT_FALSE(isUtf8(text)) << at;
    }
}

// The room a caller gives is the bytes and two more for each byte above ASCII, and not a byte
// more (a deck file's text is converted into just that); blocks of ASCII and characters of two
// and three bytes anywhere must stay inside it.
TEST(Windows1252, WritesNothingPastTheRoomItWasGiven) {
    constexpr std::string_view kHigh[] = {"\xE9", "\x80"};  // two bytes in UTF-8, three
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const std::string_view high : kHigh) {
                std::string text(length, 'a');
                text[at] = high[0];
                // A second high byte three places on, where the text is long enough, makes the
                // converter go back to ASCII and leave it again within a short distance.
                if (at + 3 < length) text[at + 3] = '\x80';
                const std::size_t highs = at + 3 < length ? 2 : 1;
                // For length 10, at 2 and 0xE9 the room is 14 and the result takes 13 bytes: eight
                // of ASCII, two for "é" and three for "€". With 0x80 in both places it fills all
                // 14.
                const std::size_t room = length + 2 * highs;
                // The 32 marks behind the room catch a block written over its end, which would
                // otherwise go unseen as long as the returned end was right.
                std::string buffer(room + 32, '#');
                const char* const end = cp1252ToUtf8(text, buffer.data());
                EXPECT_EQ(
                    std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())),
                    cp1252ToUtf8(text))
                    << length << " " << at;
                EXPECT_EQ(buffer.substr(room), std::string(32, '#')) << length << " " << at;
            }
        }
    }
}

struct FitCase {
    const char* label;
    std::string text;
    bool fits;
    // What utf8ToCp1252 gives, also for a text that does not fit.
    std::string bytes;
};

class FitsWindows1252 : public testing::TestWithParam<FitCase> {};

TEST_P(FitsWindows1252, TellsAndConverts) {
    EXPECT_EQ(fitsCp1252(GetParam().text), GetParam().fits);
    EXPECT_EQ(utf8ToCp1252(GetParam().text), GetParam().bytes);
}

// Each character that does not fit becomes one question mark, however many bytes it has: the nine
// bytes of Cjk give three. In text that is not UTF-8 each bad byte gives one. U+0080 does not fit
// although U+0081 does, because byte 0x80 already stands for "€".
INSTANTIATE_TEST_SUITE_P(Texts, FitsWindows1252,
                         testing::Values(FitCase{"Ascii", "Ash Wolf", true, "Ash Wolf"},
                                         FitCase{"HighTable", "Æther’s €", true,
                                                 "\xC6ther\x92s \x80"},
                                         FitCase{"Greek", "Ωmega", false, "?mega"},
                                         FitCase{"UnusedControl", "\u0080", false, "?"},
                                         FitCase{"Cjk", "龍の巣", false, "???"},
                                         FitCase{"NotUtf8", "\xE9t\xE9", false, "?t?"}));

struct FoldCase {
    const char* label;
    std::string text;
    std::string needle;
    bool contains;
    bool startsWith;
    bool equal;
};

class CaseIgnored : public testing::TestWithParam<FoldCase> {};

TEST_P(CaseIgnored, ForEveryLetter) {
    const FoldCase& c = GetParam();
    EXPECT_EQ(containsFolded(c.text, c.needle), c.contains);
    EXPECT_EQ(startsWithFolded(c.text, c.needle), c.startsWith);
    EXPECT_EQ(equalFolded(c.text, c.needle), c.equal);
    // Asked both ways round, since the two sides may take different paths when only one of them is
    // ASCII.
    EXPECT_EQ(equalFolded(c.needle, c.text), c.equal);
    // Only equal texts are held to equal folds; for unequal ones nothing is asked of foldText
    // here.
    if (c.equal) {
        EXPECT_EQ(foldText(c.text), foldText(c.needle));
    }
}

// The Kelvin sign folds to "k" and the long s to "s", so an ASCII needle must also be sought among
// characters of several bytes. All three forms of sigma fold to one. Accents are kept, so "Éclair"
// is not "eclair". In text that is not UTF-8 the ASCII letters still fold, while a high byte
// matches only itself: 0xC9 is not "É".
INSTANTIATE_TEST_SUITE_P(
    Texts, CaseIgnored,
    testing::Values(FoldCase{"Ascii", "Ash Wolf", "ASH WOLF", true, true, true},
                    FoldCase{"AsciiInside", "Ash Wolf", "WOL", true, false, false},
                    FoldCase{"Latin1", "Æther Renée", "æTHER RENÉE", true, true, true},
                    FoldCase{"Cyrillic", "Страж Камня", "камня", true, false, false},
                    FoldCase{"GreekSigmas", "ΟΔΥΣΣΕΥΣ", "οδυσσευς", true, true, true},
                    FoldCase{"Armenian", "Աշտարակ", "աշտ", true, true, false},
                    FoldCase{"KelvinSign", "\u212Aelp", "kelp", true, true, true},
                    FoldCase{"KelvinSignInside", "Ash \u212Anight", "KNIGHT", true, false, false},
                    FoldCase{"LongS", "Ma\u017Fter", "MASTER", true, true, true},
                    FoldCase{"LongSAfterAsciiStart", "Ma\u017Fter", "MAS", true, true, false},
                    FoldCase{"KelvinSignAfterMismatch", "Ax\u212A", "AK", false, false, false},
                    FoldCase{"AsciiNeedleAfterAccent", "Ébène", "b", true, false, false},
                    FoldCase{"AccentIsNotBaseLetter", "Éclair", "eclair", false, false, false},
                    FoldCase{"AsciiNeedleInUtf8Text", "Winter’s Grip", "S GRIP", true, false,
                             false},
                    FoldCase{"CjkHasNoCase", "龍の巣", "の", true, false, false},
                    FoldCase{"NeedleLonger", "Ωm", "ΩMEGA", false, false, false},
                    FoldCase{"NotUtf8MatchesItself", "\xC9t\xE9", "\xC9T\xE9", true, true, true},
                    FoldCase{"NotUtf8IsNoLetter", "\xC9t\xE9", "\xE9", true, false, false},
                    FoldCase{"NotUtf8NeverAcharacter", "\xC9", "É", false, false, false}));

// The answer is the folded first character when that is ASCII, and -1 for an empty text, another
// character or text that is not UTF-8. -1 cannot be mistaken for a character.
TEST(CaseIgnored, AsciiFoldOfTheFirstCharacter) {
    EXPECT_EQ(asciiFoldOf("Ash"), 'a');
    EXPECT_EQ(asciiFoldOf("ash"), 'a');
    EXPECT_EQ(asciiFoldOf("-1"), '-');
    EXPECT_EQ(asciiFoldOf(""), -1);
    EXPECT_EQ(asciiFoldOf("Éclair"), -1);
    EXPECT_EQ(asciiFoldOf("\xC9t\xE9"), -1);  // not UTF-8
}

// UTF-8 of a code point below U+10000.
std::string utf8Of(UChar32 cp) {
    std::string s;
    // The code point must be 0x80 or more, as there is no one-byte form here. U+017F gives C5 BF
    // by this branch, and U+212A gives E2 84 AA by the other.
    if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

// The fast path for an ASCII needle relies on which characters outside ASCII fold into ASCII:
// every one of them is found by the letter it folds to.
TEST(CaseIgnored, EveryCharacterFoldingIntoAsciiIsFoundByIt) {
    int found = 0;
    for (UChar32 cp = 0x80; cp <= 0x10FFFF; ++cp) {
        // Simple folding gives one code point for one, so a character that only full folding turns
        // into several letters is not taken up here.
        const UChar32 folded = u_foldCase(cp, U_FOLD_CASE_DEFAULT);
        if (folded >= 0x80) continue;
        // utf8Of has no four-byte form, so a higher code point must end the test before a wrong
        // text is built from it.
        ASSERT_LT(cp, 0x10000);
        const std::string text = utf8Of(cp);
        const std::string letter(1, static_cast<char>(folded));
        // The neighbours put the character away from both ends, so the search has to reach it past
        // an ASCII letter.
        EXPECT_TRUE(containsFolded("x" + text + "y", letter)) << cp;
        EXPECT_TRUE(startsWithFolded(text + "y", letter)) << cp;
        EXPECT_TRUE(equalFolded(text, letter)) << cp;
        EXPECT_EQ(foldText(text), letter) << cp;
        EXPECT_EQ(asciiFoldOf(text + "y"), folded) << cp;
        ++found;
    }
    // If no character folded into ASCII, the loop would have skipped them all and checked nothing.
    EXPECT_GT(found, 0);
}

}  // namespace
}  // namespace tessar
