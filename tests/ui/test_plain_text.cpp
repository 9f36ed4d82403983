// Texts from files, file names and the environment are shown exactly as typed: the details
// panel, the about box's link and every message box never read them as rich text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "case_name.h"
#include "platform/widgets/active_label.h"
#include "platform/widgets/qt_dialogs.h"
#include "program_folder.h"
#include "support/find_control.h"
#include "support/recording_desktop_shell.h"
#include "support/scripted_dialogs.h"
#include "ui/about/about.h"
#include "ui/analysis/colors.h"
#include "ui/analysis/mana.h"
#include "ui/analysis/stats.h"
#include "ui/deck/deck.h"
#include "ui/forms.h"
#include "ui/main/details_panel.h"
#include "ui/main/main.h"
#include "ui/print/print.h"

namespace tessar {
namespace {

using test::control;
using test::PrintTo;

struct HostileText {
    const char* name;
    const char* text;
};

// Read as rich text, the first loads /dev/zero until memory runs out, the others lose their
// tags or turn into what they stand for.
const HostileText kHostileTexts[] = {
    {"Image", "<img src=\"/dev/zero\">"},
    {"Bold", "<b>Bold<i>it"},
    {"Entity", "&amp;"},
    {"Link", "<a href=\"https://example.org\">here</a>"},
    {"Heading", "<h1>Big</h1>"},
};

// The label shows `text` as a plain-text label in its font does: same text, same size.
void expectShownAsTyped(const QLabel* label, const QString& text) {
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), text);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    QLabel typed;
    typed.setTextFormat(Qt::PlainText);
    typed.setFont(label->font());
    typed.setWordWrap(label->wordWrap());
    typed.setText(text);
    // A wrapped label's size follows the width it was given, so it is compared at that width.
    if (label->wordWrap())
        EXPECT_EQ(label->heightForWidth(label->width()), typed.heightForWidth(label->width()));
    else
        EXPECT_EQ(label->sizeHint(), typed.sizeHint());
}

class PlainTextTest : public ::testing::TestWithParam<HostileText> {
protected:
    QString hostile() const { return QString::fromUtf8(GetParam().text); }
};

TEST_P(PlainTextTest, DetailsPanelShowsTheCardsFieldsAsTyped) {
    const std::string text = GetParam().text;
    test::ProgramFolder folder;
    folder.writeSpoiler("Alpha.tsp", {{text, text, "1R", text, "C", text}});
    ScriptedDialogs dialogs;
    ProgramForms forms({dialogs, folder.path(), "/usr/bin/tessar-reader"});
    forms.tessarf().showCardAt(0);
    const DetailsPanel* details = control<DetailsPanel>(forms.tessarf(), "Panel1");
    for (const std::size_t row : {0, 1, 3, 5}) {
        SCOPED_TRACE(row);
        expectShownAsTyped(details->valueLabel(row), hostile());
    }
}

TEST_P(PlainTextTest, AboutLinkShowsTheAddressAsTyped) {
    RecordingDesktopShell shell;
    const Taboutf about(shell, hostile());
    const QLabel* link = about.Active_Label1();
    // An address too long for the plaque ends in "…" there.
    expectShownAsTyped(link,
                       link->fontMetrics().elidedText(hostile(), Qt::ElideRight, link->width()));
}

TEST_P(PlainTextTest, EveryMessageBoxShowsItsTextAsTyped) {
    using Ask = std::function<void(Dialogs&, const QString&)>;
    const std::pair<const char*, Ask> kinds[] = {
        {"Warning", [](Dialogs& d, const QString& t) { d.askWarning(t); }},
        {"Confirm", [](Dialogs& d, const QString& t) { d.askConfirm(t); }},
        {"Message", [](Dialogs& d, const QString& t) { d.showMessage(t); }},
        {"Error", [](Dialogs& d, const QString& t) { d.showError(t); }},
    };
    QWidget window;
    window.show();
    QtDialogs dialogs(&window);
    const QString text = QStringLiteral("Cannot load \"%1\".").arg(hostile());
    for (const auto& [kind, ask] : kinds) {
        SCOPED_TRACE(kind);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            seen = true;
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            expectShownAsTyped(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")), text);
            box->reject();
        });
        ask(dialogs, text);
        EXPECT_TRUE(seen);
    }
}

INSTANTIATE_TEST_SUITE_P(HostileTexts, PlainTextTest, ::testing::ValuesIn(kHostileTexts),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A label added to any window later is plain text too, as every window makes its labels as
// the platform layer's plain labels.
TEST(PlainText, EveryLabelOfEveryWindowIsPlainText) {
    test::ProgramFolder folder;
    folder.writeSpoiler("Alpha.tsp", {{"Fire Shard", "Red", "2RR"}});
    ScriptedDialogs dialogs;
    ProgramForms forms({dialogs, folder.path(), "/usr/bin/tessar-reader"});
    forms.tessarf().showCardAt(0);
    // Every window the program made, the ones added after this test too.
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_GE(windows.size(), 7);
    for (const QWidget* window : windows) {
        const QList<QLabel*> labels = window->findChildren<QLabel*>();
        EXPECT_FALSE(labels.isEmpty() && window == &forms.tessarf());
        for (const QLabel* label : labels)
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << window->metaObject()->className() << ": \"" << label->text().toStdString()
                << '"';
    }
}

}  // namespace
}  // namespace tessar
