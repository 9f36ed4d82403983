// The Deck Creator's clipboard with the platform's own clipboard: Ctrl+C copies the deck as
// count lines, Ctrl+V adds a pasted list in one step, the deck list's context menu offers both,
// and a UTF-8 catalogue's names go through copy, paste, save and load whole.

#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include "test_deck_windows.h"

namespace tessar {
namespace {

using namespace test;

class DeckClipboardTest : public DeckTest {
protected:
    // The Deck Creator shown and active, its deck list holding the focus.
    void showDeckCreator() {
        makeWindows();
        m_userf->showInFront();
        ASSERT_TRUE(becomesActive(m_userf));
        deckList()->setFocus();
    }

    CardTable* deckList() const { return control<CardTable>(*m_userf, "uslist"); }

    static QClipboard* clipboard() { return QGuiApplication::clipboard(); }

    void press(QKeyCombination keys) {
        QTest::keyClick(deckList(), keys.key(), keys.keyboardModifiers());
    }
};

TEST_F(DeckClipboardTest, CtrlCCopiesTheDeckAsCountLinesInDeckOrder) {
    showDeckCreator();
    addFromCatalogue({kZombie, kRiverToadAlpha, kEmberFox, kRiverToadBeta, kAngel});
    clipboard()->setText(QStringLiteral("left alone"));
    press(Qt::ControlModifier | Qt::Key_C);
    EXPECT_EQ(clipboard()->text(),
              QStringLiteral("1 Angel\n1 Ember Fox\n2 River Toad\n1 Zombie\n"));

    // An empty deck copies nothing over what the clipboard holds.
    m_userf->bclearClick();
    clipboard()->setText(QStringLiteral("kept"));
    press(Qt::ControlModifier | Qt::Key_C);
    EXPECT_EQ(clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(DeckClipboardTest, CtrlVAddsAPastedListInOneStep) {
    showDeckCreator();
    addFromCatalogue({kZombie});
    shared().DeckModified = false;
    clipboard()->setText(
        QStringLiteral("Deck\r\n4 Ember Fox\r\n2x river toad\r\nStone Wall\r\n"
                       "Sideboard:\r\n3 Angel\r\n"));
    QSignalSpy resets(deckList()->model(), &QAbstractItemModel::modelReset);
    press(Qt::ControlModifier | Qt::Key_V);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(deckNames(),
              (std::vector<std::string>{"Ember Fox", "Ember Fox", "Ember Fox", "Ember Fox",
                                        "River Toad", "River Toad", "Stone Wall", "Zombie"}));
    EXPECT_TRUE(shared().DeckModified);
    // "Deck" named no card: one box says so.
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("Message"));
    EXPECT_EQ(m_dialogs.shown()[0].text,
              QStringLiteral("Lines of the pasted list that named no card: 1\nDeck"));
    EXPECT_EQ(m_dialogs.shown()[0].owner, m_userf);
}

TEST_F(DeckClipboardTest, OneBoxListsTheFirstTenLinesThatNamedNoCard) {
    showDeckCreator();
    QString pasted = QStringLiteral("1 Angel\n");
    for (int i = 1; i <= 12; ++i) pasted += QStringLiteral("Nothing %1\n").arg(i);
    clipboard()->setText(pasted);
    press(Qt::ControlModifier | Qt::Key_V);
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Angel"}));
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    QString expected = QStringLiteral("Lines of the pasted list that named no card: 12");
    for (int i = 1; i <= 10; ++i) expected += QStringLiteral("\nNothing %1").arg(i);
    expected += QStringLiteral("\nand 2 more");
    EXPECT_EQ(m_dialogs.shown()[0].text, expected);

    // A list that names nothing adds nothing and leaves the deck unmodified.
    m_dialogs.clear();
    shared().DeckModified = false;
    clipboard()->setText(QStringLiteral("Nothing"));
    press(Qt::ControlModifier | Qt::Key_V);
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Angel"}));
    EXPECT_FALSE(shared().DeckModified);
    EXPECT_EQ(m_dialogs.shown().size(), 1u);
}

// The context menu of the deck list, opened as the user opens it: both entries with their
// shortcuts, and choosing one does what the shortcut does.
TEST_F(DeckClipboardTest, ContextMenuOffersCopyAndPasteWithTheirShortcuts) {
    showDeckCreator();
    addFromCatalogue({kEmberFox, kEmberFox});
    clipboard()->clear();
    QStringList entries;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions())
            entries << action->text() + u'\t' + action->shortcut().toString() +
                           (action->isShortcutVisibleInContextMenu() ? QString()
                                                                     : QStringLiteral(" (hidden)"));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().front()).center());
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                            deckList()->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(deckList()->viewport(), &event);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Copy deck list\tCtrl+C"),
                                    QStringLiteral("Paste deck list\tCtrl+V"),
                                    QStringLiteral("Sample hand\u2026\tCtrl+H")}));
    EXPECT_EQ(clipboard()->text(), QStringLiteral("2 Ember Fox\n"));
}

// A UTF-8 catalogue with names outside Windows-1252: pasted, copied, saved in UTF-8 and loaded.
TEST_F(DeckClipboardTest, NamesOutsideWindows1252GoThroughWhole) {
    QFile::copy(QStringLiteral(TESSAR_TEST_DATA "/utf8/Frostmark.tsp"),
                filePath(QStringLiteral("Frostmark.tsp")));
    showDeckCreator();
    clipboard()->setText(QStringLiteral("2 страж КАМНЯ\n龍の巣\n1x Winter’s Grip\n"));
    press(Qt::ControlModifier | Qt::Key_V);
    EXPECT_TRUE(m_dialogs.shown().empty());
    press(Qt::ControlModifier | Qt::Key_C);
    EXPECT_EQ(clipboard()->text(), QString::fromUtf8("1 Winter’s Grip\n2 Страж Камня\n1 龍の巣\n"));
    EXPECT_EQ(deckList()->model()->index(1, 0).data().toString(), QString::fromUtf8("Страж Камня"));

    m_dialogs.chooseFileNext(filePath(QStringLiteral("frost")));
    m_userf->bsaveClick();
    EXPECT_EQ(fileBytes(QStringLiteral("frost.tsd")),
              QStringLiteral("Winter’s Grip\r\nСтраж Камня\r\nСтраж Камня\r\n龍の巣\r\n").toUtf8());
    m_userf->bclearClick();
    m_dialogs.answerNext(true);
    m_dialogs.chooseFileNext(filePath(QStringLiteral("frost.tsd")));
    m_userf->bloadClick();
    EXPECT_EQ(deckNames(),
              (std::vector<std::string>{"Winter’s Grip", "Страж Камня", "Страж Камня", "龍の巣"}));
}

}  // namespace
}  // namespace tessar
