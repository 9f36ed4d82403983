// tessar-cli's texts: English as they stand with no translation installed, the translation's
// when there is one; a count's noun takes its plural; the parts go in as their bytes.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdint>
#include <string>

#include "app/cli/cli_text.h"
#include "marking_translator.h"

namespace tessar::test {
namespace {

const std::string kMarkUtf8 = QString(QChar(kMark)).toStdString();

struct CountCase {
    const char* label;
    std::uint64_t n;
    const char* english;
};

class CliCount : public testing::TestWithParam<CountCase> {};

TEST_P(CliCount, TakesThePluralInEnglishAndTheTranslationsForm) {
    const CountCase& c = GetParam();
    EXPECT_EQ(cliCount("%n byte(s)", c.n), c.english);
    MarkingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const std::string translated = cliCount("%n byte(s)", c.n);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(translated, kMarkUtf8 + std::to_string(c.n) + " byte(s)");
}

INSTANTIATE_TEST_SUITE_P(Cases, CliCount,
                         testing::Values(CountCase{"None", 0, "0 bytes"},
                                         CountCase{"One", 1, "1 byte"},
                                         CountCase{"Two", 2, "2 bytes"},
                                         // Beyond the int that Qt picks a plural form by.
                                         CountCase{"Large", 3000000001, "3000000001 bytes"}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(CliText, PutsThePartsInAsTheirBytes) {
    const std::string name = "d\xE9.tsd";  // Windows-1252, no UTF-8
    EXPECT_EQ(cliText("cannot open the folder \"%1\"", {name}),
              "cannot open the folder \"" + name + "\"");
    MarkingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const std::string translated = cliText("cannot open the folder \"%1\"", {name});
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(translated, kMarkUtf8 + "cannot open the folder \"" + name + "\"");
}

}  // namespace
}  // namespace tessar::test
