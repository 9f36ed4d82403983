// Card texts (UTF-8, CR between lines) shown in widgets and typed text matched back.

#include <gtest/gtest.h>

#include "case_name.h"
#include "platform/text/text_codec.h"

namespace tessar {
namespace {

using test::PrintTo;

struct CodecCase {
    const char* name;
    std::string bytes;
    QString display;
    QString line;
};

class TextCodecTest : public ::testing::TestWithParam<CodecCase> {};

TEST_P(TextCodecTest, DecodesForLabelsAndCellsAndEncodesBack) {
    const CodecCase& c = GetParam();
    EXPECT_EQ(toDisplay(c.bytes), c.display);
    EXPECT_EQ(toDisplayLine(c.bytes), c.line);
    EXPECT_EQ(fromDisplay(c.display), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextCodecTest,
    ::testing::Values(CodecCase{"Empty", "", QStringLiteral(""), QStringLiteral("")},
                      CodecCase{"Ascii", "Ash Wolf", QStringLiteral("Ash Wolf"),
                                QStringLiteral("Ash Wolf")},
                      CodecCase{"Latin1AndHighTable", "Æther’s € 5",
                                QString::fromUtf8("Æther’s € 5"), QString::fromUtf8("Æther’s € 5")},
                      CodecCase{"BeyondWindows1252", "Страж 龍 Ω", QString::fromUtf8("Страж 龍 Ω"),
                                QString::fromUtf8("Страж 龍 Ω")},
                      CodecCase{"LinesSplitByCr", "First line.\rSecond line.",
                                QStringLiteral("First line.\nSecond line."),
                                QStringLiteral("First line. Second line.")}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// What Windows-1252 leaves undefined (read as the control characters of the same number) shows
// as the replacement character, as it always has.
TEST(TextCodec, UndefinedWindows1252BytesShowAsReplacementCharacters) {
    const QString shown = QStringLiteral("Ash") + QChar(QChar::ReplacementCharacter);
    EXPECT_EQ(toDisplay("Ash\u0081"), shown);
    EXPECT_EQ(toDisplayLine("Ash\u009D"), shown);
}

}  // namespace
}  // namespace tessar
