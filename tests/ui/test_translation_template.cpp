// The translators' template that the build makes with lupdate: it lists the texts of the
// windows under their window's context and the core's fixed texts under the core's context.

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <set>
#include <string>
#include <utility>

#include "case_name.h"
#include "core/user_text.h"

namespace tessar::test {
namespace {

using test::PrintTo;

using Entries = std::set<std::pair<std::string, std::string>>;

// Every (context, source text) of the template.
Entries templateEntries() {
    QFile file(QStringLiteral(TESSAR_TRANSLATION_TEMPLATE));
    Entries entries;
    if (!file.open(QIODevice::ReadOnly)) return entries;
    QXmlStreamReader xml(&file);
    std::string context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"name") context = xml.readElementText().toStdString();
        if (xml.name() == u"source") entries.emplace(context, xml.readElementText().toStdString());
    }
    return entries;
}

struct TemplateEntry {
    const char* label;
    const char* context;
    const char* source;
};

class TranslationTemplate : public ::testing::TestWithParam<TemplateEntry> {};

TEST_P(TranslationTemplate, ListsTheText) {
    const TemplateEntry& entry = GetParam();
    static const Entries entries = templateEntries();
    ASSERT_FALSE(entries.empty()) << "no template at " << TESSAR_TRANSLATION_TEMPLATE;
    EXPECT_EQ(entries.count({entry.context, entry.source}), 1u);
}

// A tr() outside a class of its own takes the namespace for its context in the template, but
// not when the program runs: such a text would never find its translation.
TEST(TranslationTemplateContexts, EachTextHasItsClassOrTheCore) {
    for (const auto& [context, source] : templateEntries()) EXPECT_NE(context, "tessar") << source;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TranslationTemplate,
    ::testing::Values(
        TemplateEntry{"CoreColumnCaption", kUserTextContext, "Type & Class"},
        TemplateEntry{"CoreManaCaption", kUserTextContext, "> 7 mana:"},
        TemplateEntry{"CoreStatisticsCaption", kUserTextContext, "Enchantments:"},
        TemplateEntry{"CoreColourCaption", kUserTextContext, "Multicolor"},
        TemplateEntry{"AccessibleNameOfTheMainWindow", "tessar::Ttessarf", "Main window on top"},
        TemplateEntry{"AccessibleNameOfTheDeckCreator", "tessar::Tuserf", "Deck Creator on top"},
        TemplateEntry{"ArrayOfCaptions", "tessar::DetailsPanel", "Type & Class:"},
        TemplateEntry{"QuestionOfTheDeckCreator", "tessar::Tuserf",
                      "Deck in has been modified and not saved! Load the deck anyway?"},
        TemplateEntry{"PlatformBoxTitle", "tessar::QtDialogs", "Warning"},
        TemplateEntry{"RegistrationFailure", "tessar::DeckTypeRegistration", "%1 is not installed"},
        TemplateEntry{"PlatformError", "tessar::QtPrinter",
                      "There is no default printer. Set one up and try again."},
        TemplateEntry{"CoreErrorWithAPart", kUserTextContext, "List index out of bounds (%1)"},
        TemplateEntry{"CoreReasonInAnError", kUserTextContext, "File not found"},
        TemplateEntry{"CliUsageError", "tessar-cli", "unknown command \"%1\""},
        TemplateEntry{"CliOptionHelp", "tessar-cli", "Print 8 cards a sheet, 1.3 times larger."},
        TemplateEntry{"CliCount", "tessar-cli", "%n sheet(s)"}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
}  // namespace tessar::test
