// Every text the windows show comes through the translation: with a translator that marks each
// text it is asked for installed, every caption, button, box, title and column reads marked.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTranslator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis_count.h"
#include "marking_translator.h"
#include "platform/text/author_address.h"
#include "platform/text/translated_text.h"
#include "platform/widgets/flat_button.h"
#include "platform/widgets/radio_group.h"
#include "program_folder.h"
#include "support/scripted_dialogs.h"
#include "ui/about/about.h"
#include "ui/analysis/colors.h"
#include "ui/analysis/mana.h"
#include "ui/analysis/stats.h"
#include "ui/deck/deck.h"
#include "ui/forms.h"
#include "ui/hand/hand.h"
#include "ui/main/main.h"
#include "ui/main/options_panel.h"
#include "ui/print/print.h"

namespace tessar::test {
namespace {

class TranslatedWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QApplication::installTranslator(&m_translator));
        m_folder.writeSpoiler("Alpha.tsp", {{"Zombie", "Black", "1B", "Summon Zombie"}});
        m_forms = std::make_unique<ProgramForms>(
            FormsSetup{m_dialogs, m_folder.path(), "/usr/bin/tessar-reader", {}, {}});
    }
    void TearDown() override {
        m_forms.reset();
        QApplication::removeTranslator(&m_translator);
    }

    std::vector<QWidget*> windows() const {
        const Forms& forms = m_forms->forms();
        return {forms.tessarf, forms.userf,     forms.manaf,  forms.printf,
                forms.statsf,  forms.colorform, forms.aboutf, forms.handf};
    }

    MarkingTranslator m_translator;
    ProgramFolder m_folder;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ProgramForms> m_forms;
};

// The texts a user reads in the window, each with what shows it.
std::vector<std::pair<std::string, QString>> shownTexts(QWidget* window) {
    std::vector<std::pair<std::string, QString>> texts{{"window title", window->windowTitle()}};
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const std::string kind = widget->metaObject()->className();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts.emplace_back(kind, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts.emplace_back(kind, group->title());
        // A label that shows its own name before its first count, or the author's address (a
        // setting), holds no text to translate.
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr &&
                                                         label->text() != label->objectName() &&
                                                         label->text() != authorWebAddress())
            texts.emplace_back(kind, label->text());
        if (!widget->accessibleName().isEmpty())
            texts.emplace_back(kind + " name", widget->accessibleName());
        if (auto* table = qobject_cast<QTableView*>(widget)) {
            const QAbstractItemModel* model = table->model();
            for (int column = 0; column < model->columnCount(); ++column)
                texts.emplace_back("column", model->headerData(column, Qt::Horizontal).toString());
        }
    }
    return texts;
}

TEST_F(TranslatedWindows, ShowEveryTextThroughTheTranslation) {
    for (QWidget* window : windows()) {
        SCOPED_TRACE(window->metaObject()->className());
        for (const auto& [kind, text] : shownTexts(window)) {
            // Empty labels wait for a card or a count; numbers (the odds tables' turns and
            // land counts) are no texts.
            bool number = false;
            text.toInt(&number);
            if (text.trimmed().isEmpty() || number) continue;
            EXPECT_TRUE(text.startsWith(QChar(kMark))) << kind << ": " << text.toStdString();
        }
    }
}

// The questions and the file dialogs' titles and filter names.
TEST_F(TranslatedWindows, AskThroughTheTranslation) {
    auto* userf = m_forms->forms().userf;
    m_dialogs.answerNext(false);
    userf->findChild<TFlatButton*>(QStringLiteral("bprint"))->click();
    m_dialogs.chooseFileNext(std::nullopt);
    userf->findChild<TFlatButton*>(QStringLiteral("bsave"))->click();
    m_dialogs.chooseFileNext(std::nullopt);
    userf->findChild<TFlatButton*>(QStringLiteral("bload"))->click();
    ASSERT_EQ(m_dialogs.shown().size(), 3u);
    for (const ScriptedDialogs::Shown& shown : m_dialogs.shown()) {
        SCOPED_TRACE(shown.kind.toStdString());
        EXPECT_TRUE(shown.text.startsWith(QChar(kMark))) << shown.text.toStdString();
        if (shown.kind != u"Confirm") {
            EXPECT_TRUE(shown.spec.filterName.startsWith(QChar(kMark)));
        }
    }
}

// A caption with parts: the translation puts them, and its fixed text comes marked.
TEST_F(TranslatedWindows, CountTheDeckThroughTheTranslation) {
    auto* userf = m_forms->forms().userf;
    userf->Timer1Timer();
    EXPECT_EQ(
        userf->windowTitle(),
        QChar(kMark) + QStringLiteral("Deck Creator. Total cards in the list: 0. Deck name: "));
    EXPECT_EQ(m_forms->forms().tessarf->findChild<QLabel*>(QStringLiteral("lcards"))->text(),
              QChar(kMark) + QStringLiteral("0 cards"));
}

// A catalogue with a short card (Stone Warden has a colour only) and a damaged edition bitmap,
// which ends loading at the last spoiler file.
class TranslatedErrors : public TranslatedWindows {
protected:
    void SetUp() override {
        m_folder.writeFile("Beta.tsp", "Card Name:\tStone Warden\r\nCard Color:\tGreen\r\n");
        m_folder.writeSpoiler("Zeta.tsp", {{"Ember Fox", "Red", "1R"}});
        m_folder.writeFile("Zeta.bmp", "BM not a bitmap");
        TranslatedWindows::SetUp();
    }
};

// An error of the core comes marked, each part in its place; a part that is a fixed text of
// its own (a reason, a column's caption) comes marked too, file names and card names as they are.
TEST_F(TranslatedErrors, ReportCoreErrorsThroughTheTranslation) {
    using namespace Qt::StringLiterals;
    const Forms& forms = m_forms->forms();
    const QString mark(kMark);
    const QString gone = QString::fromStdString((m_folder.path() / "gone.tsd").native());
    struct Case {
        const char* label;
        std::function<void()> act;
        QString error;
    };
    const Case cases[] = {
        {"BitmapThatEndsLoading", [] {},  // reported at the start
         mark + u"Cannot load the edition bitmap \"Zeta.bmp\": "_s + mark +
             u"the file is damaged or is not a bitmap"_s},
        {"FilterStoppedByAShortCard",
         [&] {
             auto* options = forms.tessarf->findChild<OptionsPanel*>(QStringLiteral("Panel2"));
             options->RadioGroup1()->setItemIndex(3);  // Rarity
             options->Edit2()->setText(QStringLiteral("x"));
             forms.tessarf->bapplyClick();
         },
         mark + u"The card \"Stone Warden\" has no \""_s + mark +
             u"Rarity\" field, so the filter stopped there."_s},
        {"DeckThatIsNotThere",
         [&] {
             m_dialogs.chooseFileNext(gone);
             forms.userf->findChild<TFlatButton*>(QStringLiteral("bload"))->click();
         },
         mark + u"Cannot open the deck \""_s + gone + u"\": "_s + mark + u"File not found"_s},
        {"CostThatIsNoNumber",
         [&] {
             forms.userf->AddCardToDeck(makeCard("Bad Cost", {"Red", "1 R", "Instant"}, -1));
             forms.manaf->FormActivate();
             ASSERT_TRUE(test::waitForCount(forms.manaf));
         },
         mark + u"' ' is not a valid integer value"_s},
        {"StatisticsOfTheShownList",  // Stone Warden has no type
         [&] {
             forms.statsf->FormActivate();
             ASSERT_TRUE(test::waitForCount(forms.statsf));
         },
         mark + u"List index out of bounds (2)"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.act();
        std::vector<QString> errors;
        for (const ScriptedDialogs::Shown& shown : m_dialogs.shown())
            if (shown.kind == u"Error") errors.push_back(shown.text);
        EXPECT_EQ(errors, std::vector<QString>{c.error});
        m_dialogs.clear();
    }
}

// Puts the number first, as another language might.
class ReorderingTranslator : public QTranslator {
public:
    QString translate(const char* /*context*/, const char* sourceText,
                      const char* /*disambiguation*/, int /*n*/) const override {
        return QString::fromUtf8(sourceText) == u"%2 of %1" ? QStringLiteral("%1 <- %2")
                                                            : QString();
    }
    bool isEmpty() const override { return false; }
};

TEST(TranslatedText, PutsThePartsWhereTheTranslationWantsThem) {
    ReorderingTranslator translator;
    ASSERT_TRUE(QApplication::installTranslator(&translator));
    // A part that holds a number sign is not read again.
    const QString text = translatedText(UserMessage{"%2 of %1", {"%2", "b\xC3\xA9"}});
    QApplication::removeTranslator(&translator);
    EXPECT_EQ(text, QStringLiteral("%2 <- b\u00E9"));
}

// A terminal gets a file name's bytes as they are, and a count's plural.
TEST(TranslatedText, GivesATerminalThePartsAsTheirBytes) {
    const UserMessage message{
        "%1: %2", {MessagePart::fileName("d\xE9.tsp"), UserMessage{"%n card(s)", {}, 3}}};
    EXPECT_EQ(translatedBytes(message), "d\xE9.tsp: 3 cards");
    MarkingTranslator translator;
    ASSERT_TRUE(QApplication::installTranslator(&translator));
    const std::string translated = translatedBytes(message);
    QApplication::removeTranslator(&translator);
    const std::string mark = QString(QChar(kMark)).toStdString();
    EXPECT_EQ(translated, mark + "d\xE9.tsp: " + mark + "3 card(s)");
}

// A file name keeps its line break; a card's text breaks its line at a CR, or takes a blank for
// it in an error.
TEST(TranslatedText, ShowsFileNamesAsFileNamesAndCardTextsAsCardTexts) {
    const UserMessage message{"%1|%2", {MessagePart::fileName("a\rb"), "a\rb"}};
    EXPECT_EQ(translatedText(message), QStringLiteral("a\rb|a\nb"));
    EXPECT_EQ(errorText(message), QStringLiteral("a\rb|a b"));
}

}  // namespace
}  // namespace tessar::test
