// Card bytes (Windows-1252, CR between lines) shown in widgets and typed text matched back.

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
    ::testing::Values(CodecCase{"Empty", "", "", ""},
                      CodecCase{"Ascii", "Ash Wolf", "Ash Wolf", "Ash Wolf"},
                      CodecCase{"Latin1AndHighTable", "\xC6ther\x92s \x80 5",
                                QString::fromUtf8("Æther’s € 5"), QString::fromUtf8("Æther’s € 5")},
                      CodecCase{"LinesSplitByCr", "First line.\rSecond line.",
                                "First line.\nSecond line.", "First line. Second line."}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(TextCodec, TypedCharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(fromDisplay(QString::fromUtf8("Ash Ω Wolf")), "Ash ? Wolf");
}

}  // namespace
}  // namespace tessar
