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
#include <memory>
#include <string>
#include <vector>

#include "platform/text/author_address.h"
#include "platform/text/translated_text.h"
#include "platform/widgets/flat_button.h"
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
#include "ui/print/print.h"

namespace tessar::test {
namespace {

constexpr char16_t kMark = u'\u2039';

// Gives every text back with a mark in front, as a translation into another language would
// give it back changed.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char* /*context*/, const char* sourceText,
                      const char* /*disambiguation*/, int /*n*/) const override {
        return QChar(kMark) + QString::fromUtf8(sourceText);
    }
    bool isEmpty() const override { return false; }
};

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

}  // namespace
}  // namespace tessar::test
