// The Sample hand window: opened from the Deck Creator's deck list menu and Ctrl+H, its faces,
// buttons and library count, and the odds it shows, on the offscreen platform.
#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "core/hand/hand_odds.h"
#include "core/main/name_search.h"
#include "platform/paint/card_face_painter.h"
#include "test_deck_windows.h"
#include "ui/hand/hand.h"

namespace tessar::test {
namespace {

// Works on the real Deck Creator and the Sample hand window together: cards go into the deck
// through the main window's own button, and the hand is read back from the labels the window
// shows.
class SampleHandTest : public DeckTest {
protected:
    void SetUp() override {
        DeckTest::SetUp();
        // Written before makeWindows(), so that the two lands are in the catalogue when the
        // windows load it.
        m_folder.writeSpoiler("Gamma.tsp",
                              {{"Swamp", "", "", "Land"}, {"Snow Bog", "", "", "Snow Land"}});
        makeWindows();
        m_main->show();
        m_userf->show();
        m_handf = &m_forms->handf();
    }

    // Adds `copies` of the catalogue's card of that name to the deck.
    void add(std::string_view name, int copies) {
        // The name has to be one of the catalogue's, as the position found is dereferenced
        // directly.
        const std::size_t row = *lastPositionNamed(m_main->lv1(), name);
        for (int i = 0; i < copies; ++i) {
            // baddClick() takes no argument: it adds the card being shown, so the row is shown
            // before each press.
            m_main->showCardAt(row);
            m_main->baddClick();
        }
    }

    // Twelve cards: four lands (the Swamps; a Snow Land counts as none) and six other names.
    void addTwelve() {
        // 4 + 1 + 2 + 2 + 1 + 2 = 12 cards, so an opening hand of seven leaves five in the
        // library. The counts in the tests build on these numbers.
        add("Swamp", 4);
        add("Snow Bog", 1);
        add("Zombie", 2);
        add("Angel", 2);
        add("Ember Fox", 1);
        add("Stone Wall", 2);
    }

    QList<QLabel*> labels(const char* name) const {
        // One object name is shared by all the labels of a kind. Only direct children of the panel
        // are taken, in their order as children, so label i of "face" and label i of "name" belong
        // to the same card.
        return control<QWidget>(*m_handf, "phand")
            ->findChildren<QLabel*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    using Texts = std::vector<std::string>;

    Texts handNames() const {
        Texts names;
        for (const QLabel* label : labels("name")) names.push_back(label->text().toStdString());
        return names;
    }

    std::string library() const {
        return control<QLabel>(*m_handf, "llibrary")->text().toStdString();
    }
    std::string text(const char* label) const {
        return control<QLabel>(*m_handf, label)->text().toStdString();
    }

    static Texts rowTexts(const QTableWidget* table, int row) {
        Texts texts;
        // A cell without an item yields an empty text, so a missing figure shows up as a
        // difference in the comparison instead of a crash.
        for (int column = 0; column < table->columnCount(); ++column)
            texts.push_back(table->item(row, column)
                                ? table->item(row, column)->text().toStdString()
                                : std::string());
        return texts;
    }
    static Texts headers(const QTableWidget* table) {
        Texts texts;
        for (int column = 0; column < table->columnCount(); ++column)
            texts.push_back(table->horizontalHeaderItem(column)->text().toStdString());
        return texts;
    }
    // Formats a chance the way the tables show it, so expected cells can be built from the odds
    // functions directly.
    static std::string percent(const Chance& chance) { return percentText(chance) + '%'; }

    static void click(TFlatButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    QAction* menuEntry() const { return control<QAction>(*m_userf, "SampleHand1"); }

    Thandf* m_handf = nullptr;
};

TEST_F(SampleHandTest, EmptyDeckIsToldAndOpensNothing) {
    menuEntry()->trigger();
    EXPECT_FALSE(m_handf->isVisible());
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("Message"));
    EXPECT_EQ(m_dialogs.shown()[0].text,
              QStringLiteral("The deck is empty: add cards to it to deal a sample hand."));
    // The message belongs to the Deck Creator, from which the hand was asked for, and not to the
    // hand window, which never opened.
    EXPECT_EQ(m_dialogs.shown()[0].owner, m_userf);
}

TEST_F(SampleHandTest, RightClickMenuAndCtrlHDealSevenNamedFaces) {
    addTwelve();
    // The deck list's menu, opened as the user opens it; its entry is chosen with the mouse.
    QAction* entry = menuEntry();
    EXPECT_EQ(entry->text(), QStringLiteral("Sample hand\u2026"));
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    bool offered = false;
    // Queued before the menu opens, because sendEvent() below returns only when the menu has
    // closed. The lambda runs inside the menu's own event loop and clicks the entry, which ends
    // that loop. Without a popup it leaves `offered` false, and the test fails on that.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        offered = menu->actions().contains(entry);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    });
    CardTable* uslist = control<CardTable>(*m_userf, "uslist");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                            uslist->viewport()->mapToGlobal(QPoint(20, 20)));
    // Sent to the viewport, the part of an item view that receives the mouse; the event carries
    // the same point in viewport and in screen coordinates.
    QApplication::sendEvent(uslist->viewport(), &event);
    EXPECT_TRUE(offered);
    ASSERT_TRUE(m_handf->isVisible());
    EXPECT_EQ(m_handf->windowTitle(), QStringLiteral("Sample hand"));
    EXPECT_EQ(labels("face").size(), 7);
    EXPECT_EQ(library(), "Cards left in the library: 5");
    // Each name below a face is a card of the deck, no more often than the deck holds it.
    Texts deck = deckNames();
    for (const std::string& name : handNames()) {
        const auto copy = std::find(deck.begin(), deck.end(), name);
        ASSERT_NE(copy, deck.end()) << name;
        // Each match uses up one copy. A second Ember Fox in the hand would find none left, as the
        // deck holds just one.
        deck.erase(copy);
    }

    m_handf->close();
    ASSERT_FALSE(m_handf->isVisible());
    m_userf->activateWindow();
    // A shortcut works only in the active window, so the key is pressed once the Deck Creator has
    // become active again.
    ASSERT_TRUE(becomesActive(m_userf));
    QTest::keyClick(m_userf, Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(m_handf->isVisible());
    EXPECT_EQ(labels("face").size(), 7);
}

TEST_F(SampleHandTest, DrawMulliganAndNewHand) {
    addTwelve();
    m_userf->SampleHand1Click();
    const Texts dealt = handNames();
    click(control<TFlatButton>(*m_handf, "bdraw"));
    // A draw adds to the hand; it deals nothing new.
    const Texts drawn = handNames();
    ASSERT_EQ(drawn.size(), 8u);
    // The first seven names are unchanged and in the same order, so the drawn card was put at the
    // end.
    EXPECT_EQ(Texts(drawn.begin(), drawn.begin() + 7), dealt);
    EXPECT_EQ(library(), "Cards left in the library: 4");

    // Eight cards are in the hand by now, yet the mulligan deals six: it goes by the size of the
    // last deal, 7 - 1, and not by the cards held. All the cards go back first, so the library
    // holds 12 - 6 = 6.
    click(control<TFlatButton>(*m_handf, "bmull"));
    EXPECT_EQ(labels("face").size(), 6);
    EXPECT_EQ(library(), "Cards left in the library: 6");
    click(control<TFlatButton>(*m_handf, "bmull"));
    EXPECT_EQ(labels("face").size(), 5);

    // A new hand forgets the mulligans: after a deal of five it is seven again.
    click(control<TFlatButton>(*m_handf, "bnew"));
    EXPECT_EQ(labels("face").size(), 7);
    EXPECT_EQ(library(), "Cards left in the library: 5");

    // The library runs out: the last draw leaves "Draw" disabled.
    TFlatButton* bdraw = control<TFlatButton>(*m_handf, "bdraw");
    // The five cards left are drawn one by one, which brings the hand to 7 + 5 = 12, the whole
    // deck.
    for (int i = 0; i < 5; ++i) click(bdraw);
    EXPECT_EQ(labels("face").size(), 12);
    EXPECT_EQ(library(), "Cards left in the library: 0");
    EXPECT_FALSE(bdraw->isEnabled());
}

TEST_F(SampleHandTest, SmallDeckIsDealtWhole) {
    add("Zombie", 1);
    add("Swamp", 2);
    m_userf->SampleHand1Click();
    // Three cards are fewer than an opening hand of seven, so the deal takes them all and leaves
    // nothing to draw.
    EXPECT_EQ(labels("face").size(), 3);
    EXPECT_EQ(library(), "Cards left in the library: 0");
    EXPECT_FALSE(control<TFlatButton>(*m_handf, "bdraw")->isEnabled());
}

TEST_F(SampleHandTest, LandTableIsForTheDealsSize) {
    addTwelve();
    m_userf->SampleHand1Click();
    const QTableWidget* glands = control<QTableWidget>(*m_handf, "glands");
    // The expected figures come from deckOdds() on the same deck, so this test is about the right
    // odds reaching the right cells, not about the arithmetic.
    const DeckOdds seven = deckOdds(m_userf->deck(), 7);
    Texts expected;
    for (const Chance& chance : seven.lands) expected.push_back(percent(chance));
    // The summary column follows the single counts: 0 to 7 lands make eight columns, and "2 to 4"
    // is the ninth.
    expected.push_back(percent(seven.twoToFourLands));
    EXPECT_EQ(headers(glands), (Texts{"0", "1", "2", "3", "4", "5", "6", "7", "2 to 4"}));
    EXPECT_EQ(rowTexts(glands, 0), expected);
    EXPECT_EQ(control<QLabel>(*m_handf, "llands")->text(),
              QStringLiteral("Lands in an opening hand of 7 cards:"));

    click(control<TFlatButton>(*m_handf, "bmull"));
    const DeckOdds six = deckOdds(m_userf->deck(), 6);
    EXPECT_EQ(rowTexts(glands, 0).front(), percent(six.lands[0]));
    // A hand of six can hold 0 to 6 lands, seven columns, and the summary makes eight. The column
    // for seven lands has to go.
    EXPECT_EQ(headers(glands).size(), 8);
    EXPECT_EQ(control<QLabel>(*m_handf, "llands")->text(),
              QStringLiteral("Lands in an opening hand of 6 cards:"));
}

TEST_F(SampleHandTest, SelectedDeckCardShowsItsOddsByTurn) {
    addTwelve();
    m_userf->SampleHand1Click();
    const QTableWidget* gturns = control<QTableWidget>(*m_handf, "gturns");
    // No deck card has been selected yet, so a hint stands where the card's line will be.
    EXPECT_EQ(text("lcard"), "Select a card in the Deck Creator to see its odds by turn.");

    struct Pick {
        const char* name;
        std::size_t copies;
    };
    const std::vector<std::string> deck = deckNames();
    // One card with several copies and one with a single copy. The second pick also shows that the
    // table follows a new selection while the hand window stays open.
    for (const Pick pick : {Pick{"Swamp", 4}, Pick{"Ember Fox", 1}}) {
        const auto row = std::find(deck.begin(), deck.end(), pick.name);
        // The list shows the deck in its own order, so a card's position among the names is also
        // its row.
        clickRow(control<CardTable>(*m_userf, "uslist"),
                 static_cast<int>(std::distance(deck.begin(), row)));
        EXPECT_EQ(text("lcard"), std::string(pick.name) + ", " + std::to_string(pick.copies) +
                                     " of 12 cards: at least one copy by turn");
        // Deck size, copies of the card and opening hand size: for the Swamp 12, 4 and 7. The
        // table's row 0 must show `first` and its row 1 `second`, one column for each turn.
        const TurnChances turns = turnChances(12, pick.copies, 7);
        Texts first;
        Texts second;
        for (std::size_t t = 0; t < kOddsTurns; ++t) {
            first.push_back(percent(turns.first[t]));
            second.push_back(percent(turns.second[t]));
        }
        EXPECT_EQ(rowTexts(gturns, 0), first) << pick.name;
        EXPECT_EQ(rowTexts(gturns, 1), second) << pick.name;
        EXPECT_EQ(headers(gturns).front(), "1");
        EXPECT_EQ(headers(gturns).back(), "10");
    }
}

TEST_F(SampleHandTest, FacesAreThePrintedFaces) {
    // Two cards fit the offscreen screen at their printed size: the very pixels of the print.
    add("Zombie", 1);
    add("Ember Fox", 1);
    m_userf->SampleHand1Click();
    // Draws the face from the deck's record with the painter itself, in the same pixel format as
    // the grabbed label; pictures in different formats would not compare equal.
    const auto faceOf = [this](const std::string& name) {
        const std::size_t row = *lastPositionNamed(m_userf->deck(), name);
        return DrawCardFace(m_userf->deck().at(row), true).convertToFormat(QImage::Format_RGB32);
    };
    const QList<QLabel*> faces = labels("face");
    const Texts names = handNames();
    ASSERT_EQ(faces.size(), 2);
    const QImage zombie = faceOf("Zombie");
    // If the two faces looked alike, the comparisons below would pass even with the faces swapped.
    ASSERT_NE(zombie, faceOf("Ember Fox"));
    for (int i = 0; i < faces.size(); ++i) {
        const QImage shown = faces[i]->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.size(), QSize(176, 247));
        EXPECT_EQ(shown, faceOf(names[i])) << names[i];
    }

    // Twelve cards drawn: each face is the print scaled to the size the screen leaves.
    addTwelve();
    // The deck has grown to 2 + 12 = 14 cards since the last deal. The new hand takes seven from
    // the changed deck, and seven draws bring out the rest.
    click(control<TFlatButton>(*m_handf, "bnew"));
    for (int i = 0; i < 7; ++i) click(control<TFlatButton>(*m_handf, "bdraw"));
    const QList<QLabel*> many = labels("face");
    const Texts drawn = handNames();
    ASSERT_EQ(many.size(), 14);
    // The first face's size serves for all of them, so the comparison below also fails if one face
    // has another size.
    const QSize size = many[0]->size();
    EXPECT_LT(size.width(), 176);
    for (int i = 0; i < many.size(); ++i) {
        const QImage shown = many[i]->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Scaled with the same options as the window uses. Another transformation mode would give
        // other pixels, and the comparison is exact.
        const QImage printed =
            faceOf(drawn[i]).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(shown, printed) << drawn[i];
    }
    // And the window still fits the screen.
    const QRect screen = m_handf->screen()->availableGeometry();
    // The frame geometry includes the title bar and borders, so the whole window has to fit, not
    // only its contents.
    EXPECT_LE(m_handf->frameGeometry().width(), screen.width());
    EXPECT_LE(m_handf->frameGeometry().height(), screen.height());
}

// A card too short to print (a malformed record) shows the bare template with its name below.
TEST_F(SampleHandTest, CardTooShortToPrintShowsTheTemplate) {
    // Added straight to the deck, past the catalogue, with fewer fields than a face needs.
    m_userf->AddCardToDeck(makeCard("Torn Card", {"Red", "R"}, -1));
    m_userf->SampleHand1Click();
    ASSERT_EQ(labels("face").size(), 1);
    EXPECT_EQ(handNames(), Texts{"Torn Card"});
    EXPECT_EQ(labels("face")[0]->grab().toImage().convertToFormat(QImage::Format_RGB32),
              cardTemplate().convertToFormat(QImage::Format_RGB32));
    // The same kind of card ends a print run with an error; here the hand opens without a message.
    EXPECT_TRUE(m_dialogs.shown().empty());
}

TEST_F(SampleHandTest, OkAndEscapeClose) {
    addTwelve();
    m_userf->SampleHand1Click();
    click(control<TFlatButton>(*m_handf, "bok"));
    EXPECT_FALSE(m_handf->isVisible());
    // Closing only hides the window: the same form opens again for the second way out, the Escape
    // key.
    m_userf->SampleHand1Click();
    ASSERT_TRUE(m_handf->isVisible());
    QTest::keyClick(m_handf, Qt::Key_Escape);
    EXPECT_FALSE(m_handf->isVisible());
}

}  // namespace
}  // namespace tessar::test
