// The real dialogs: each belongs to the window that asks and stands above a topmost window;
// the questions answer Return and Escape as their default and escape buttons say.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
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

// One question for a file of a run on the same dialogs, what its dialog shows, and the answer.
struct FileQuestion {
    const char* what;
    bool save;
    Dialogs::FileDialogSpec spec;  // folder: a subfolder of the test's folder
    QString shownFile;             // selected when it opens, in its folder; empty for none
    QString typed;                 // then typed as the answer; empty to cancel
    QString chosen;                // the answer, in the folder; empty for a cancel
    bool completes = false;        // the typed name is that of a file in the folder
};

// The file dialog is kept from question to question: each opens as asked, whatever the one
// before it set, typed or answered.
TEST(QtFileDialogs, EachQuestionOpensAsAskedWhateverTheLastLeft) {
    const QString deckFilter = QStringLiteral("Decks");
    const QString tsd = QStringLiteral("*.tsd");
    const QString suffix = QStringLiteral("tsd");
    const FileQuestion questions[] = {
        {"first open, a name offered",
         false,
         {QStringLiteral("Load deck"), deckFilter, tsd, suffix, QStringLiteral("a"),
          QStringLiteral("old.tsd")},
         QStringLiteral("old.tsd"),
         QStringLiteral("burn.tsd"),
         QStringLiteral("burn.tsd"),
         true},
        {"save elsewhere, no name offered, a name without suffix typed",
         true,
         {QStringLiteral("Save deck as"), deckFilter, tsd, suffix, QStringLiteral("b"), {}, true},
         {},
         QStringLiteral("new"),
         QStringLiteral("new.tsd")},
        {"open with no name offered and no suffix: nothing left of the save",
         false,
         {QStringLiteral("Open"),
          QStringLiteral("Any"),
          QStringLiteral("*"),
          {},
          QStringLiteral("a")},
         {},
         QStringLiteral("plain"),
         QStringLiteral("plain")},
        {"cancelled after typing",
         false,
         {QStringLiteral("Load deck"), deckFilter, tsd, suffix, QStringLiteral("b")},
         {},
         {},
         {}},
        {"the typed name of the cancelled one is not offered",
         false,
         {QStringLiteral("Load deck"), deckFilter, tsd, suffix, QStringLiteral("b")},
         {},
         QStringLiteral("x.tsd"),
         QStringLiteral("x.tsd")},
    };

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("a")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("b")));
    QFile burn(root.filePath(QStringLiteral("a/burn.tsd")));
    ASSERT_TRUE(burn.open(QIODevice::WriteOnly));
    burn.close();
    QWidget window;
    window.show();
    QtDialogs dialogs(&window);
    for (const FileQuestion& q : questions) {
        SCOPED_TRACE(q.what);
        Dialogs::FileDialogSpec spec = q.spec;
        const QString folder = root.filePath(spec.folder);
        spec.folder = folder;
        struct Seen {
            bool open = false;
            QString title;
            QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
            QStringList selected;
            QString defaultSuffix;
            bool confirms = false;
        } seen;
        bool completing = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            seen = {true,
                    dialog->windowTitle(),
                    dialog->acceptMode(),
                    dialog->selectedFiles(),
                    dialog->defaultSuffix(),
                    !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
            // A cancelled question leaves what was typed in the box. The name of a file in
            // the folder opens the list of names that complete it, once the folder is read.
            auto* name = dialog->findChild<QLineEdit*>();
            if (q.completes) {
                const auto* files = dialog->findChild<QFileSystemModel*>();
                completing =
                    QTest::qWaitFor([&] { return files->rowCount(files->index(folder)) > 0; });
            }
            QTest::keyClicks(name, q.typed.isEmpty() ? QStringLiteral("typed") : q.typed);
            if (completing)
                completing = QTest::qWaitFor([] { return QApplication::activePopupWidget(); });
            if (q.typed.isEmpty())
                dialog->reject();
            else
                QTest::keyClick(name, Qt::Key_Return);
        });
        const std::optional<QString> chosen =
            q.save ? dialogs.saveFileName(spec, &window) : dialogs.openFileName(spec, &window);
        ASSERT_TRUE(seen.open);
        EXPECT_EQ(completing, q.completes);
        // Nothing of the dialog is left to take the next click.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(seen.title, spec.title);
        EXPECT_EQ(seen.mode, q.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // With no file selected, the dialog's folder stands for its selection.
        EXPECT_EQ(seen.selected,
                  QStringList{q.shownFile.isEmpty() ? folder : QDir(folder).filePath(q.shownFile)});
        EXPECT_EQ(seen.defaultSuffix, spec.defaultSuffix);
        EXPECT_EQ(seen.confirms, spec.confirmOverwrite);
        if (q.chosen.isEmpty())
            EXPECT_FALSE(chosen.has_value());
        else
            EXPECT_EQ(chosen, QDir(folder).filePath(q.chosen));
    }
}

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
