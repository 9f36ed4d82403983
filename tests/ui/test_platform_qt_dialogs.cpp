// The real dialogs: each belongs to the window that asks and stands above a topmost window;
// the questions answer Return and Escape as their default and escape buttons say.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "case_name.h"
#include "platform/widgets/qt_dialogs.h"
#include "platform/widgets/topmost.h"

namespace tessar {
namespace {

using test::PrintTo;

// What the dialog looked like while it was open.
struct SeenDialog {
    QWidget* parent = nullptr;
    bool staysOnTop = false;
    QWindow* owner = nullptr;  // the window the window manager keeps it above
};

// Runs `ask`, notes the modal dialog it opens and cancels it.
SeenDialog seeDialog(const std::function<void()>& ask) {
    SeenDialog seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        seen = {dialog->parentWidget(), dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                dialog->windowHandle()->transientParent()};
        dialog->reject();
    });
    ask();
    return seen;
}

struct DialogCase {
    const char* name;
    std::function<void(Dialogs&, QWidget*)> ask;
};

class QtDialogsTest : public ::testing::TestWithParam<DialogCase> {
protected:
    void SetUp() override {
        for (QWidget* window : {&m_main, &m_deck}) {
            window->resize(200, 100);
            window->show();
        }
    }

    QWidget m_main;
    QWidget m_deck;
    QtDialogs m_dialogs{&m_main};
};

TEST_P(QtDialogsTest, BelongsToTheAskingWindowAndStandsAboveATopmostOne) {
    const DialogCase& c = GetParam();
    // Nothing topmost: an ordinary dialog of the window that asks.
    SeenDialog seen = seeDialog([&] { c.ask(m_dialogs, &m_deck); });
    EXPECT_EQ(seen.parent, &m_deck);
    EXPECT_FALSE(seen.staysOnTop);
    EXPECT_EQ(seen.owner, m_deck.windowHandle());

    // A topmost Deck Creator over the main window: the main window's question is not hidden.
    setTopmost(&m_deck, true);
    seen = seeDialog([&] { c.ask(m_dialogs, &m_main); });
    EXPECT_EQ(seen.parent, &m_main);
    EXPECT_TRUE(seen.staysOnTop);
    EXPECT_EQ(seen.owner, m_deck.windowHandle());

    // A hidden window cannot hold a dialog; the one the user works in does.
    m_deck.hide();
    m_main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_main));
    seen = seeDialog([&] { c.ask(m_dialogs, &m_deck); });
    EXPECT_EQ(seen.parent, &m_main);
    EXPECT_FALSE(seen.staysOnTop);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QtDialogsTest,
    ::testing::Values(
        DialogCase{"Warning",
                   [](Dialogs& d, QWidget* w) { d.askWarning(QStringLiteral("Load?"), w); }},
        DialogCase{"Confirm",
                   [](Dialogs& d, QWidget* w) { d.askConfirm(QStringLiteral("Sure?"), w); }},
        DialogCase{"Error", [](Dialogs& d,
                               QWidget* w) { d.showError(QStringLiteral("File not found"), w); }},
        DialogCase{"Open", [](Dialogs& d,
                              QWidget* w) { d.openFileName({QStringLiteral("Load deck")}, w); }},
        DialogCase{
            "Save",
            [](Dialogs& d, QWidget* w) { d.saveFileName({QStringLiteral("Save deck as")}, w); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct KeyCase {
    const char* name;
    bool warning;  // the Warning question, else Confirm
    Qt::Key key;
    bool yes;
};

class QuestionKeyTest : public ::testing::TestWithParam<KeyCase> {};

// The Warning question comes before work is thrown away: no key throws it away unasked.
TEST_P(QuestionKeyTest, KeyAnswersTheQuestion) {
    const KeyCase& c = GetParam();
    QWidget window;
    window.show();
    QtDialogs dialogs(&window);
    bool pressed = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        pressed = true;
        QTest::keyClick(box, c.key);
    });
    const bool yes = c.warning ? dialogs.askWarning(QStringLiteral("Close anyway?"), &window)
                               : dialogs.askConfirm(QStringLiteral("Print?"), &window);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(yes, c.yes);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuestionKeyTest,
                         ::testing::Values(KeyCase{"WarningReturn", true, Qt::Key_Return, false},
                                           KeyCase{"WarningEscape", true, Qt::Key_Escape, false},
                                           KeyCase{"ConfirmReturn", false, Qt::Key_Return, true},
                                           KeyCase{"ConfirmEscape", false, Qt::Key_Escape, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace tessar
