// The Deck Creator window: its frame and controls, adding and removing cards, the caption and
// the main window's count, showing a deck card in the main window, and the "On top" boxes.

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include "case_name.h"
#include "core/catalogue/card_field.h"
#include "platform/widgets/radio_group.h"
#include "test_deck_windows.h"
#include "ui/main/details_panel.h"
#include "ui/main/options_panel.h"

namespace tessar {
namespace {

using test::PrintTo;

using namespace test;

// Drives the Deck Creator and the main window together, partly by mouse and key events and partly
// by calling their handlers, and checks the lists, captions, focus and window state that follow.
// Each test builds both windows with makeWindows() before it uses them, and most then fill the
// deck from catalogue rows with addFromCatalogue(). The windows share the state behind shared():
// whether the deck is modified, its name and the on-top choice. Several tests reset DeckModified
// after filling the deck, so that a later true can only come from the step under test. Questions
// and file dialogs are answered by m_dialogs, which also records them.
TEST_F(DeckTest, StartsHiddenWithItsControlsInPlace) {
    makeWindows();
    EXPECT_FALSE(shared().DeckModified);
    EXPECT_FALSE(m_userf->isVisible());
    EXPECT_EQ(m_userf->windowTitle(), QStringLiteral("Deck Creator"));
    // The window has not been shown yet, so size() is the whole design size. Once it is shown, the
    // frame is taken out of these 672 by 318 pixels.
    EXPECT_EQ(m_userf->size(), QSize(672, 318));
    EXPECT_TRUE(m_userf->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(m_userf->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(m_userf->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(control<QTimer>(*m_userf, "Timer1")->isActive());
    EXPECT_EQ(control<QTimer>(*m_userf, "Timer1")->interval(), 500);

    EXPECT_EQ(control<CardTable>(*m_userf, "uslist")->geometry(), QRect(0, 0, 663, 201));
    EXPECT_EQ(control<QWidget>(*m_userf, "Panel1")->geometry(), QRect(104, 216, 473, 65));
    // The places are relative to Panel1, which the loop checks as the parent: {8, 7} in the panel
    // at (104, 216) is (112, 223) in the window.
    const struct {
        TFlatButton* button;
        const char* caption;
        QRect place;
    } buttons[] = {
        {control<TFlatButton>(*m_userf, "badd"), "Add selected card", {8, 7, 97, 25}},
        {control<TFlatButton>(*m_userf, "brem"), "Remove card", {8, 33, 97, 25}},
        {control<TFlatButton>(*m_userf, "bsave"), "Save deck", {112, 7, 81, 25}},
        {control<TFlatButton>(*m_userf, "bload"), "Load deck", {112, 33, 81, 25}},
        {control<TFlatButton>(*m_userf, "bhide"), "Hide", {200, 7, 57, 25}},
        {control<TFlatButton>(*m_userf, "bclear"), "Clear", {200, 33, 57, 25}},
        {control<TFlatButton>(*m_userf, "bmana"), "Mana slots", {264, 7, 57, 25}},
        {control<TFlatButton>(*m_userf, "bprint"), "Print deck", {264, 33, 57, 25}},
        {control<TFlatButton>(*m_userf, "bstat"), "Statistics", {328, 7, 57, 25}},
        {control<TFlatButton>(*m_userf, "bcolor"), "Color slots", {328, 33, 57, 25}},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), QLatin1String(b.caption));
        EXPECT_EQ(b.button->geometry(), b.place) << b.caption;
        EXPECT_EQ(b.button->parentWidget(), control<QWidget>(*m_userf, "Panel1")) << b.caption;
    }
    EXPECT_EQ(control<QCheckBox>(*m_userf, "cbontop")->text(), QStringLiteral("On top"));
    EXPECT_EQ(control<QCheckBox>(*m_userf, "cbontop")->geometry(), QRect(402, 6, 57, 17));
    EXPECT_FALSE(control<QCheckBox>(*m_userf, "cbontop")->isChecked());
    EXPECT_EQ(control<QCheckBox>(*m_userf, "cbmana")->text(), QStringLiteral("Mana bitms"));
    EXPECT_TRUE(control<QCheckBox>(*m_userf, "cbmana")->isChecked());
    EXPECT_EQ(control<QCheckBox>(*m_userf, "cbscale")->text(), QStringLiteral("Scale cards"));
    EXPECT_FALSE(control<QCheckBox>(*m_userf, "cbscale")->isChecked());

    // The deck list has the main table's columns.
    const CardTable* lv1 = control<CardTable>(*m_main, "lv1");
    // Widths and headings are compared with the live main table and not with fixed numbers, so a
    // changed column has to change in both lists.
    for (int column = 0; column < static_cast<int>(kColumnCount); ++column) {
        EXPECT_EQ(control<CardTable>(*m_userf, "uslist")->columnWidth(column),
                  lv1->columnWidth(column));
        EXPECT_EQ(
            control<CardTable>(*m_userf, "uslist")->model()->headerData(column, Qt::Horizontal),
            lv1->model()->headerData(column, Qt::Horizontal));
    }
}

TEST_F(DeckTest, ButtonsHaveTheDeckColours) {
    makeWindows();
    m_userf->show();
    // The corner pixel belongs to the button's frame, and its colour tells the state: green at
    // rest, light blue while pressed, yellow under the pointer.
    const auto frameColour = [&](TFlatButton* button) {
        return button->grab().toImage().pixelColor(0, 0);
    };
    // The panel covers rows 216 to 280, so this point is on its bottom row, clear of the buttons,
    // which end 58 pixels below the panel's top.
    EXPECT_EQ(m_userf->grab().toImage().pixelColor(110, 280), QColor(128, 128, 255));
    EXPECT_EQ(frameColour(control<TFlatButton>(*m_userf, "bhide")), QColor(0, 255, 0));
    QTest::mousePress(control<TFlatButton>(*m_userf, "bhide"), Qt::LeftButton);
    EXPECT_EQ(frameColour(control<TFlatButton>(*m_userf, "bhide")), QColor(166, 202, 240));
    // The release completes the click, and only then does the button hide the window. It has to be
    // shown again before the hover check.
    QTest::mouseRelease(control<TFlatButton>(*m_userf, "bhide"), Qt::LeftButton);
    EXPECT_FALSE(m_userf->isVisible());

    // Moved through the window system, so that Qt itself sends the enter event.
    m_userf->show();
    // The first move puts the pointer over the deck list, outside the button, so that the second
    // one crosses the button's edge.
    QTest::mouseMove(m_userf->windowHandle(), QPoint(300, 100));
    QTest::mouseMove(m_userf->windowHandle(),
                     control<TFlatButton>(*m_userf, "bclear")->mapTo(m_userf, QPoint(20, 12)));
    EXPECT_EQ(frameColour(control<TFlatButton>(*m_userf, "bclear")), QColor(255, 255, 0));
    // The alternative fill is lighter than the panel.
    EXPECT_NE(control<TFlatButton>(*m_userf, "bclear")->grab().toImage().pixelColor(20, 3),
              QColor(128, 128, 255));
}

TEST_F(DeckTest, ListAndPanelFollowTheOuterSizeWhichNeverShrinksBelowTheDesign) {
    makeWindows();
    m_userf->show();
    // The design size is the outer size: the window's frame is part of it.
    const QMargins frame = m_userf->windowHandle()->frameMargins();
    // With no frame the outer and inner sizes would be equal, and the checks below could not tell
    // which of them the window keeps.
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(m_userf->frameGeometry().size(), QSize(672, 318));
    // The minimum size applies to the inside of the window, so the frame's margins are taken off
    // the outer design size.
    EXPECT_EQ(m_userf->minimumSize(), QSize(672, 318).shrunkBy(frame));

    // The list keeps 9 pixels free on its right and 117 below it, measured in the outer size: 900
    // - 9 = 891 and 500 - 117 = 383. The panel's top stays 102 above the bottom, 500 - 102 = 398.
    // Its centre goes to 900 * 681 / 1344 = 456.03, and less half of its width, 236.5, that leaves
    // 219.5, cut to 219.
    m_userf->resize(QSize(900, 500).shrunkBy(frame));
    EXPECT_EQ(control<CardTable>(*m_userf, "uslist")->geometry(), QRect(0, 0, 891, 383));
    // Same distance from the bottom; the centre stays at 681/1344 of the width.
    EXPECT_EQ(control<QWidget>(*m_userf, "Panel1")->geometry(), QRect(219, 398, 473, 65));

    // Both numbers are below the minimum, so Qt holds the window at the minimum size and the
    // layout returns to the design places.
    m_userf->resize(500, 200);
    EXPECT_EQ(m_userf->frameGeometry().size(), QSize(672, 318));
    EXPECT_EQ(control<CardTable>(*m_userf, "uslist")->geometry(), QRect(0, 0, 663, 201));
    EXPECT_EQ(control<QWidget>(*m_userf, "Panel1")->geometry(), QRect(104, 216, 473, 65));
}

TEST_F(DeckTest, SameCardThreeTimesStandsOnThreeRowsAndIsCountedWhileHidden) {
    makeWindows();
    addFromCatalogue({kZombie, kRiverToadAlpha});
    // The add button takes the main window's current card, so one has to be chosen there first.
    m_main->showCardAt(kAngel);
    // Equal cards are neither merged nor refused: two cards from the catalogue and three clicks
    // make five rows.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(control<TFlatButton>(*m_userf, "badd"), Qt::LeftButton);
    EXPECT_EQ(deckNames(),
              (std::vector<std::string>{"Angel", "Angel", "Angel", "River Toad", "Zombie"}));
    EXPECT_TRUE(shared().DeckModified);

    // The copy keeps its edition icon: Alpha has a bitmap.
    const QAbstractItemModel* model = control<CardTable>(*m_userf, "uslist")->model();
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_EQ(model->data(model->index(0, 10)).toString(), QStringLiteral("Alpha"));

    // The running timer updates the main window's count though the window is hidden.
    EXPECT_FALSE(m_userf->isVisible());
    // The wait runs the event loop, without which the timer could not fire. At an interval of 500
    // ms, the limit of 5000 ms leaves room for about ten ticks.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return control<QLabel>(*m_main, "lcards")->text() == QStringLiteral("5 cards"); },
        5000));
    EXPECT_EQ(m_userf->windowTitle(), QStringLiteral("Deck Creator. Total cards in the list: 5"));
}

TEST_F(DeckTest, CardsOfAnotherEditionKeepTheirOwnFields) {
    makeWindows();
    addFromCatalogue({kRiverToadBeta});
    const QAbstractItemModel* model = control<CardTable>(*m_userf, "uslist")->model();
    // Both River Toads have the same name, so the missing icon and the edition below show that the
    // copy was taken from the chosen row and not looked up by name.
    EXPECT_TRUE(model->data(model->index(0, 0), Qt::DecorationRole).isNull());
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("Blue"));
    EXPECT_EQ(model->data(model->index(0, 10)).toString(), QStringLiteral("Beta"));
}

TEST_F(DeckTest, DeckIsInNameOrderWhateverTheCase) {
    makeWindows();
    addFromCatalogue({kZombie, kAngel});
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Angel", "Zombie"}));
    addFromCatalogue({kLowerAngel});
    // A plain byte comparison would put "angel" behind "Zombie", since lower case letters come
    // after upper case ones. Here it stands beside "Angel", in front of it.
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"angel", "Angel", "Zombie"}));
}

TEST_F(DeckTest, AddingWithoutACurrentCardAddsNothing) {
    makeWindows();
    ASSERT_EQ(m_main->currentCard(), nullptr);
    // The three ways to add a card are tried in turn: the Deck Creator's button, the main window's
    // button and the menu entry. Without a current card each of them returns quietly, with no
    // message and the deck left unmodified.
    m_userf->baddClick();
    m_main->baddClick();
    m_main->AddCardtoDeckCreator1Click();
    EXPECT_TRUE(m_userf->deck().empty());
    EXPECT_FALSE(shared().DeckModified);
    EXPECT_TRUE(m_dialogs.shown().empty());
}

TEST_F(DeckTest, TakingTheFocusPicksNoCardInEitherList) {
    makeWindows();
    addFromCatalogue({kZombie, kAngel});
    // Qt's item views make an item current when they take the focus without having one. Both lists
    // start here with none, so a row picked that way would show up below.
    control<CardTable>(*m_main, "lv1")->selectionModel()->clearCurrentIndex();
    control<CardTable>(*m_userf, "uslist")->selectionModel()->clearCurrentIndex();
    m_main->show();
    m_main->bshowClick();
    ASSERT_TRUE(becomesActive(m_userf));
    control<CardTable>(*m_userf, "uslist")->setFocus(Qt::TabFocusReason);
    // Had the focus picked a row, this key would remove its card.
    QTest::keyClick(control<CardTable>(*m_userf, "uslist"), Qt::Key_Delete);
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Angel", "Zombie"}));

    m_main->activateWindow();
    ASSERT_TRUE(becomesActive(m_main));
    control<CardTable>(*m_main, "lv1")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m_main->currentCard(), nullptr);
    // With no current card this adds nothing, so the deck still has its two cards.
    m_main->baddClick();
    EXPECT_EQ(m_userf->deck().count(), 2u);

    // A key the user presses picks a row.
    QTest::keyClick(control<CardTable>(*m_main, "lv1"), Qt::Key_Down);
    EXPECT_EQ(mainCurrentName(), "Zombie");
}

// The lightest and the darkest lightness inside a check or radio box's indicator, its border
// left out.
std::pair<int, int> indicatorLightness(QAbstractButton* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const bool radio = qobject_cast<QRadioButton*>(box) != nullptr;
    // Three pixels are cut from each side: an indicator of 13 by 13 leaves 7 by 7 to be searched.
    const QRect indicator =
        box->style()
            ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                             &option, box)
            .adjusted(3, 3, -3, -3);
    const QImage image = box->grab().toImage();
    // Each value starts at the far end of the range, so the first pixel replaces both. If no pixel
    // were searched, the result {0, 255} would fail the caller's limits and not pass unnoticed.
    int lightest = 0;
    int darkest = 255;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y)
        for (int x = indicator.left(); x <= indicator.right(); ++x) {
            const int lightness = image.pixelColor(x, y).lightness();
            lightest = std::max(lightest, lightness);
            darkest = std::min(darkest, lightness);
        }
    return {lightest, darkest};
}

TEST_F(DeckTest, BoxesOnTheFixedColoursStayWhiteWithBlackMarksUnderADarkTheme) {
    // Puts the desktop's palette back however the test ends.
    struct DesktopPalette {
        QPalette saved = QApplication::palette();
        ~DesktopPalette() { QApplication::setPalette(saved); }
    } desktop;
    // The base colour has lightness 30 and the text 230. A box painted from this palette would not
    // reach the 240 demanded below, not even with its mark.
    const QPalette dark(QColor(230, 230, 230), QColor(53, 53, 53), QColor(80, 80, 80),
                        QColor(20, 20, 20), QColor(40, 40, 40), QColor(230, 230, 230), Qt::white,
                        QColor(30, 30, 30), QColor(53, 53, 53));
    // The palette is set before the windows are built, so their constructors already meet the dark
    // theme. A palette taken over at that point would show as well.
    QApplication::setPalette(dark);
    makeWindows();
    m_main->show();
    m_userf->show();
    control<QCheckBox>(*m_main, "cbontop")->setChecked(true);
    const QList<QRadioButton*> modes =
        control<DetailsPanel>(*m_main, "Panel1")->rg1()->findChildren<QRadioButton*>();
    ASSERT_FALSE(modes.empty());
    const struct {
        const char* name;
        QAbstractButton* box;
        bool marked;
    } boxes[] = {
        {"deck panel On top", control<QCheckBox>(*m_main, "cbontop"), true},
        {"search mode", modes.front(), true},
        {"filter Apply to", control<OptionsPanel>(*m_main, "Panel2")->cb1(), false},
        {"Mana bitms", control<QCheckBox>(*m_userf, "cbmana"), true},
    };
    for (const auto& b : boxes) {
        const auto [lightest, darkest] = indicatorLightness(b.box);
        EXPECT_GE(lightest, 240) << b.name;
        // An unmarked box has no dark pixels to find, so only its white inside is checked.
        if (b.marked) {
            EXPECT_LE(darkest, 60) << b.name;
        }
    }
}

TEST_F(DeckTest, RightClickedCardGoesInThroughTheMenu) {
    makeWindows();
    m_main->show();
    CardTable* lv1 = control<CardTable>(*m_main, "lv1");
    // The row's rectangle is only useful once the window is shown and the table laid out; the
    // click is aimed at its centre.
    const QRect row = lv1->visualRect(lv1->model()->index(kEmberFox, 0));
    // The right button has to make the row current as well, because the menu entry adds the main
    // window's current card and is not told where the click was.
    QTest::mouseClick(lv1->viewport(), Qt::RightButton, {}, row.center());
    ASSERT_NE(m_main->currentCard(), nullptr);
    EXPECT_EQ(m_main->currentCard()->name(), "Ember Fox");
    ASSERT_EQ(control<QMenu>(*m_main, "pm1")->actions().size(), 1);
    QAction* add = control<QMenu>(*m_main, "pm1")->actions().first();
    EXPECT_EQ(add->text(), QStringLiteral("Add Card to Deck Creator"));
    // The popup is closed before the action is triggered directly, so no open menu is left to take
    // the input.
    control<QMenu>(*m_main, "pm1")->close();
    add->trigger();
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Ember Fox"}));
}

TEST_F(DeckTest, DeleteRemovesTheFocusedCardAndShowsTheNext) {
    makeWindows();
    addFromCatalogue({kZombie, kEmberFox, kRiverToadAlpha});
    shared().DeckModified = false;
    CardTable* uslist = control<CardTable>(*m_userf, "uslist");

    // Without a focused deck card nothing is removed.
    ASSERT_EQ(uslist->focusedRow(), -1);
    m_userf->bremClick();
    EXPECT_EQ(m_userf->deck().count(), 3u);
    EXPECT_FALSE(shared().DeckModified);

    m_userf->show();

    // In name order the rows are Ember Fox 0, River Toad 1 and Zombie 2.
    clickRow(uslist, 1);  // River Toad
    EXPECT_EQ(mainCurrentName(), "River Toad");
    // A key click is a press and a release. The press removes the card, and the release shows
    // whatever card then has the focus, so the main window follows only after the row is gone.
    QTest::keyClick(uslist, Qt::Key_Delete);
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Ember Fox", "Zombie"}));
    EXPECT_TRUE(shared().DeckModified);
    // Zombie moved up into the row; the key's release showed it.
    EXPECT_EQ(uslist->focusedRow(), 1);
    EXPECT_EQ(mainCurrentName(), "Zombie");

    // The last row removed: the focus goes to the row above.
    QTest::mouseClick(control<TFlatButton>(*m_userf, "brem"), Qt::LeftButton);
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Ember Fox"}));
    // Row 1 was the last and no longer exists, so the focus drops to 0 and a further removal would
    // still have a card to act on.
    EXPECT_EQ(uslist->focusedRow(), 0);
}

TEST_F(DeckTest, AddingKeepsTheFocusOnTheSameCard) {
    makeWindows();
    addFromCatalogue({kZombie, kRiverToadAlpha});
    m_userf->show();
    // The deck is River Toad 0, Zombie 1 at this point.
    clickRow(control<CardTable>(*m_userf, "uslist"), 1);  // Zombie
    addFromCatalogue({kAngel});
    // Angel goes in above, which pushes Zombie from row 1 to row 2. Stone Wall then lands between
    // River Toad and Zombie and pushes it to row 3.
    EXPECT_EQ(control<CardTable>(*m_userf, "uslist")->focusedRow(), 2);
    addFromCatalogue({kStoneWall});
    EXPECT_EQ(control<CardTable>(*m_userf, "uslist")->focusedRow(), 3);
    // Deleting shows which card really has the focus: Zombie goes and both added cards stay.
    QTest::keyClick(control<CardTable>(*m_userf, "uslist"), Qt::Key_Delete);
    EXPECT_EQ(deckNames(), (std::vector<std::string>{"Angel", "River Toad", "Stone Wall"}));
}

TEST_F(DeckTest, ClearEmptiesTheDeckWithoutAQuestion) {
    makeWindows();
    // Clearing an empty deck deletes nothing, so the deck stays unmodified.
    QTest::mouseClick(control<TFlatButton>(*m_userf, "bclear"), Qt::LeftButton);
    EXPECT_FALSE(shared().DeckModified);

    addFromCatalogue({kZombie, kAngel});
    // Adding the cards set the flag, so it is reset to show that clearing a filled deck sets it
    // again.
    shared().DeckModified = false;
    QTest::mouseClick(control<TFlatButton>(*m_userf, "bclear"), Qt::LeftButton);
    EXPECT_TRUE(m_userf->deck().empty());
    EXPECT_TRUE(shared().DeckModified);
    EXPECT_TRUE(m_dialogs.shown().empty());
    // Clearing counts as a change, so the caption has no name part although the deck is empty.
    EXPECT_EQ(caption(), QStringLiteral("Deck Creator. Total cards in the list: 0"));
    EXPECT_EQ(control<QLabel>(*m_main, "lcards")->text(), QStringLiteral("0 cards"));
}

TEST_F(DeckTest, CaptionShowsTheDeckNameOnlyWhileUnmodified) {
    makeWindows();
    // An unmodified deck shows the name part even when the name is empty, so the caption ends in
    // "Deck name: ".
    EXPECT_EQ(caption(), QStringLiteral("Deck Creator. Total cards in the list: 0. Deck name: "));
    shared().DeckName = "burn";
    EXPECT_EQ(caption(),
              QStringLiteral("Deck Creator. Total cards in the list: 0. Deck name: burn"));
    addFromCatalogue({kZombie});
    EXPECT_EQ(caption(), QStringLiteral("Deck Creator. Total cards in the list: 1"));
    EXPECT_EQ(control<QLabel>(*m_main, "lcards")->text(), QStringLiteral("1 cards"));
}

TEST_F(DeckTest, ClickShowsTheLastCardOfThatExactNameInTheMainWindow) {
    makeWindows();
    addFromCatalogue({kRiverToadAlpha, kLowerAngel, kZombie});
    m_userf->show();
    clickRow(control<CardTable>(*m_userf, "uslist"), 1);  // River Toad, the copy from Alpha
    // The main list is unfiltered, so its row numbers are the catalogue's. The lookup goes by name
    // alone and the last match wins: the Alpha copy was clicked, yet the Beta row gets the focus.
    EXPECT_EQ(control<CardTable>(*m_main, "lv1")->focusedRow(), static_cast<int>(kRiverToadBeta));
    clickRow(control<CardTable>(*m_userf, "uslist"), 0);  // angel: "Angel" does not count
    EXPECT_EQ(control<CardTable>(*m_main, "lv1")->focusedRow(), static_cast<int>(kLowerAngel));

    // Arrowing in the deck list shows the card on the key's release.
    QTest::keyClick(control<CardTable>(*m_userf, "uslist"), Qt::Key_Down);
    EXPECT_EQ(control<CardTable>(*m_main, "lv1")->focusedRow(), static_cast<int>(kRiverToadBeta));
}

TEST_F(DeckTest, ClickOnACardFilteredOutOfTheMainListShowsItsFirstCard) {
    makeWindows();
    addFromCatalogue({kZombie});
    OptionsPanel* options = control<OptionsPanel>(*m_main, "Panel2");
    // The filter keeps colours that begin with "white", which leaves two rows and drops the
    // clicked Zombie.
    options->RadioGroup1()->setItemIndex(0);  // colour
    options->RadioGroup2()->setItemIndex(0);  // begins with
    options->Edit2()->setText(QStringLiteral("white"));
    m_main->bapplyClick();
    ASSERT_EQ(m_main->lv1().count(), 2u);
    // Row 1 is made current first, so that ending on row 0 is a real move and not the state from
    // before.
    m_main->showCardAt(1);

    m_userf->show();
    clickRow(control<CardTable>(*m_userf, "uslist"), 0);
    EXPECT_EQ(control<CardTable>(*m_main, "lv1")->focusedRow(), 0);
    EXPECT_EQ(mainCurrentName(), "Angel");

    // With nothing shown in the main window a click changes nothing.
    options->Edit2()->setText(QStringLiteral("purple"));
    m_main->bapplyClick();
    ASSERT_TRUE(m_main->lv1().empty());
    clickRow(control<CardTable>(*m_userf, "uslist"), 0);
    EXPECT_EQ(control<CardTable>(*m_main, "lv1")->focusedRow(), -1);
    EXPECT_TRUE(m_dialogs.shown().empty());
}

// Counts the hide events of the watched window.
struct HideCounter : QObject {
    int count = 0;
    // Returning false lets every event go on to the window, so the counter watches without
    // changing what happens.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) ++count;
        return false;
    }
};

struct OnTopCase {
    const char* name;
    bool fromDeckCreator;  // which of the two boxes the user clicks
    // Whether the Deck Creator is shown while the box changes. The main window is shown in every
    // case.
    bool visible;
};

class DeckOnTop : public DeckTest, public ::testing::WithParamInterface<OnTopCase> {};

TEST_P(DeckOnTop, BothBoxesMirrorAndTheWindowStaysWhereItIs) {
    const OnTopCase& c = GetParam();
    makeWindows();
    m_main->show();
    m_userf->show();
    // A position of its own makes a window that was put back at a default place stand out. It is
    // set before the hiding, so the hidden cases have it too.
    m_userf->move(40, 60);
    if (!c.visible) m_userf->hide();
    const QRect place = m_userf->geometry();
    // The window is neither hidden nor re-created: shown again, it would come above the others
    // and take the focus.
    const QWindow* native = m_userf->windowHandle();
    // The filter goes in after the hide of the setup above, so any hide it counts comes from the
    // on-top change.
    HideCounter hides;
    m_userf->installEventFilter(&hides);
    QCheckBox* box = c.fromDeckCreator ? control<QCheckBox>(*m_userf, "cbontop")
                                       : control<QCheckBox>(*m_main, "cbontop");
    // The spies watch both boxes from before the first click, so a change sent back by the
    // mirroring would be counted as well.
    QSignalSpy deckBox(control<QCheckBox>(*m_userf, "cbontop"), &QCheckBox::toggled);
    QSignalSpy mainBox(control<QCheckBox>(*m_main, "cbontop"), &QCheckBox::toggled);
    // The window whose box was clicked comes to the front.
    QWidget* front = c.visible && c.fromDeckCreator ? static_cast<QWidget*>(m_userf)
                                                    : static_cast<QWidget*>(m_main);

    // Turning it on and then off takes every box through both changes and leaves the window as it
    // was, which gives the two signals a box that are expected below.
    for (const bool on : {true, false}) {
        // The box of a hidden window is only ever changed by the program.
        if (box->isVisible())
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        else
            box->setChecked(on);
        EXPECT_EQ(control<QCheckBox>(*m_userf, "cbontop")->isChecked(), on);
        EXPECT_EQ(control<QCheckBox>(*m_main, "cbontop")->isChecked(), on);
        EXPECT_EQ(shared().DeckOnTop, on);
        EXPECT_EQ(m_userf->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        // The flag is held twice, by the widget and by its native window. Both are checked, since
        // a change that reached only one would leave Qt and the desktop at odds.
        EXPECT_EQ(m_userf->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_EQ(m_userf->windowHandle(), native);
        EXPECT_EQ(m_userf->isVisible(), c.visible);
        EXPECT_EQ(m_userf->geometry(), place);
        EXPECT_TRUE(becomesActive(front));
    }
    EXPECT_EQ(hides.count, 0);
    // Each box changed exactly twice: the mirroring does not echo.
    EXPECT_EQ(deckBox.count(), 2);
    EXPECT_EQ(mainBox.count(), 2);

    // Showing the window, also one that was hidden throughout, must not move it.
    m_main->bshowClick();
    EXPECT_EQ(m_userf->geometry(), place);
}

INSTANTIATE_TEST_SUITE_P(Boxes, DeckOnTop,
                         ::testing::Values(OnTopCase{"DeckCreatorBoxShown", true, true},
                                           OnTopCase{"MainBoxShown", false, true},
                                           OnTopCase{"DeckCreatorBoxHidden", true, false},
                                           OnTopCase{"MainBoxHidden", false, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// What an analysis window does as it closes over the Deck Creator.
TEST_F(DeckTest, RestoreOnTopReturnsToTheRememberedState) {
    makeWindows();
    m_userf->show();
    m_userf->move(40, 60);
    const QRect place = m_userf->geometry();
    for (const bool remembered : {true, false}) {
        // Only the remembered value is set here, and the boxes are not told. Bringing both boxes
        // and the window flag into line with it is left to restoreOnTop().
        shared().DeckOnTop = remembered;
        m_userf->restoreOnTop();
        EXPECT_EQ(control<QCheckBox>(*m_userf, "cbontop")->isChecked(), remembered);
        EXPECT_EQ(control<QCheckBox>(*m_main, "cbontop")->isChecked(), remembered);
        EXPECT_EQ(m_userf->windowFlags().testFlag(Qt::WindowStaysOnTopHint), remembered);
        EXPECT_TRUE(m_userf->isVisible());
        EXPECT_EQ(m_userf->geometry(), place);
    }
}

TEST_F(DeckTest, ShowBringsTheDeckCreatorFromBehindTheMainWindow) {
    makeWindows();
    m_main->show();
    m_main->bshowClick();
    EXPECT_TRUE(becomesActive(m_userf));
    // A click on the main window puts the Deck Creator behind it, still shown.
    m_main->activateWindow();
    EXPECT_TRUE(becomesActive(m_main));
    ASSERT_TRUE(m_userf->isVisible());
    // The window is already visible, so showing it alone would change nothing; the button also has
    // to raise and activate it.
    m_main->bshowClick();
    EXPECT_TRUE(becomesActive(m_userf));
}

TEST_F(DeckTest, QuestionsAndFileDialogsBelongToTheWindowThatAsks) {
    makeWindows();
    m_main->show();
    m_main->bshowClick();
    // The added card leaves the deck modified, which is why loading warns first and closing the
    // main window asks.
    addFromCatalogue({kZombie});
    // One answer is queued, for the load warning. The dialogs after it have none and count as
    // cancelled or answered No.
    m_dialogs.answerNext(true);
    m_userf->bloadClick();  // the warning, then the open dialog, cancelled
    m_userf->bsaveClick();  // cancelled
    m_main->close();        // the close question, answered No
    const std::vector<ScriptedDialogs::Shown>& shown = m_dialogs.shown();
    ASSERT_EQ(shown.size(), 4u);
    // The first three are the load warning, the open dialog and the save dialog, all asked by the
    // Deck Creator. The fourth is the main window's close question.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(shown[i].owner, m_userf) << i;
    EXPECT_EQ(shown[3].owner, m_main);
}

TEST_F(DeckTest, CloseBoxOnlyHidesAndTheMainWindowsCloseStopsTheTimer) {
    makeWindows();
    addFromCatalogue({kZombie});
    m_main->show();
    m_main->bshowClick();
    EXPECT_TRUE(m_userf->isVisible());
    m_userf->close();
    EXPECT_FALSE(m_userf->isVisible());
    EXPECT_EQ(m_userf->deck().count(), 1u);
    // The timer has to outlive the hiding, since it keeps the main window's card count up to date.
    EXPECT_TRUE(control<QTimer>(*m_userf, "Timer1")->isActive());

    // With a modified deck the main window would ask before closing; the reset lets the close go
    // straight through to stopping the timer.
    shared().DeckModified = false;
    m_main->close();
    EXPECT_FALSE(control<QTimer>(*m_userf, "Timer1")->isActive());
}

}  // namespace
}  // namespace tessar
