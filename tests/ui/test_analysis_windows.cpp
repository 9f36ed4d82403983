/*
 * Drives the statistics, mana slots and deck colours windows with clicks, keys and activation
 * changes, then reads back their lists, labels and error boxes. A typical case fills the deck
 * through the Deck Creator and lets an analysis window become active, which starts a count that
 * ends some time later. The tests therefore wait first for the activation and then for the count
 * before they read results. The fixture holds the windows and scripted dialogs of one case, so
 * later steps in a test see the lists, labels and recorded boxes left by earlier ones.
 */
#include <QSignalSpy>

#include "active_window.h"
#include "analysis_count.h"
#include "case_name.h"
#include "platform/widgets/flat_button.h"
#include "test_deck_windows.h"
#include "ui/analysis/colors.h"
#include "ui/analysis/mana.h"
#include "ui/analysis/stats.h"

namespace tessar::test {
namespace {

using test::PrintTo;

// Reads the display text from the model, in row order, so the result is what the view shows and
// tests sorting as well as content.
QStringList rowsOf(const ListBox* list) {
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->model()->index(row, 0).data().toString();
    return rows;
}

// Takes any range of pointers to labels or classes derived from them, since the windows hand out
// their label collections in their own types.
template <typename Labels>
QStringList textsOf(const Labels& labels) {
    QStringList texts;
    for (const QLabel* label : labels) texts << label->text();
    return texts;
}

class AnalysisTest : public DeckTest {
protected:
    void SetUp() override {
        // The base fixture comes first. The analysis windows are fetched only after makeWindows(),
        // and the two visible windows give the tests something to switch the activation to and
        // from.
        DeckTest::SetUp();
        makeWindows();
        m_main->show();
        m_userf->show();
        m_statsf = &m_forms->statsf();
        m_manaf = &m_forms->manaf();
        m_colorform = &m_forms->colorform();
    }

    // A card the loader would give for a record cut short after `fields` fields.
    void addShortCard(const char* name, std::vector<std::string> fields) {
        // The fields start with the colour, then cost and type, with the rarity at index 7. A list
        // of three thus has a type but makes a read of the rarity fail.
        m_userf->AddCardToDeck(makeCard(name, fields, -1));
    }

    // Another window of the program takes the activation, then the window gets it back and
    // shows its count.
    static void returnTo(AnalysisWindow* window, QWidget* other) {
        // The other window must really have become active before the switch back, or the analysis
        // window would never lose the activation and would get no new one. A failed wait leaves
        // only this helper, and the test goes on.
        other->activateWindow();
        ASSERT_TRUE(waitUntilActive(other));
        window->activateWindow();
        ASSERT_TRUE(waitUntilActive(window));
        ASSERT_TRUE(waitForCount(window));
    }

    static void click(TFlatButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Borrowed from m_forms, which owns the windows; valid once SetUp() has run.
    Tstatsf* m_statsf = nullptr;
    Tmanaf* m_manaf = nullptr;
    Tcolorform* m_colorform = nullptr;
};

// The window is given as a function because the table is built before any test has made its forms.
// The positions are in the window's own coordinates.
struct LayoutCase {
    const char* label;
    QWidget* (*window)(ProgramForms&);
    QString caption;
    QSize client;
    QPoint firstList;
    QPoint okPanel;
};

class AnalysisLayout : public AnalysisTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AnalysisLayout, FixedCentredWindowWithItsListsAndOkButton) {
    const LayoutCase& c = GetParam();
    QWidget* window = c.window(*m_forms);
    // The window exists from the start but stays hidden until it is asked for, and its layout is
    // already final by then.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), c.caption);
    EXPECT_EQ(window->size(), c.client);
    // Equal limits are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    const QList<ListBox*> lists = window->findChildren<ListBox*>();
    ASSERT_FALSE(lists.isEmpty());
    // The first list found stands for the placing of the lists; the others are checked for size
    // and row height alone.
    EXPECT_EQ(lists.front()->geometry(), QRect(c.firstList, QSize(121, 97)));
    for (const ListBox* list : lists) {
        EXPECT_EQ(list->size(), QSize(121, 97));
        EXPECT_EQ(list->rowHeight(), ListBox::kItemHeight);
    }

    const QList<TFlatButton*> buttons = window->findChildren<TFlatButton*>();
    ASSERT_EQ(buttons.size(), 1);
    const TFlatButton* ok = buttons.front();
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    // The button sits in its panel with a margin of 8 on each side: 8 + 89 + 8 = 105 wide and 8 +
    // 25 + 8 = 41 high.
    EXPECT_EQ(ok->geometry(), QRect(8, 8, 89, 25));
    EXPECT_EQ(ok->parentWidget()->geometry(), QRect(c.okPanel, QSize(105, 41)));
    EXPECT_EQ(ok->parentWidget()->palette().color(QPalette::Window), QColor(128, 128, 255));
    EXPECT_EQ(ok->boundsColor(), QColor(192, 192, 192));
    EXPECT_EQ(ok->selectedColor(), QColor(Qt::white));
    EXPECT_EQ(ok->clickedColor(), QColor(166, 202, 240));
    EXPECT_TRUE(ok->alternativeFill());
}

// The lambdas capture nothing, which lets them convert to the plain function pointer of the case.
INSTANTIATE_TEST_SUITE_P(
    Windows, AnalysisLayout,
    ::testing::Values(LayoutCase{"Statistics",
                                 [](ProgramForms& f) -> QWidget* { return &f.statsf(); },
                                 QStringLiteral("Statistics"),
                                 {617, 391},
                                 {8, 24},
                                 {488, 336}},
                      LayoutCase{"ManaSlots",
                                 [](ProgramForms& f) -> QWidget* { return &f.manaf(); },
                                 QStringLiteral("Mana slots"),
                                 {617, 375},
                                 {8, 24},
                                 {256, 320}},
                      LayoutCase{"DeckColors",
                                 [](ProgramForms& f) -> QWidget* { return &f.colorform(); },
                                 QStringLiteral("Deck colors"),
                                 {618, 400},
                                 {8, 24},
                                 {256, 352}}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(AnalysisTest, StatisticsRecountsTheDeckAtEveryActivationOnly) {
    addFromCatalogue({kZombie, kAngel, kStoneWall});
    click(control<TFlatButton>(*m_userf, "bstat"));
    ASSERT_TRUE(waitUntilActive(m_statsf));
    ASSERT_TRUE(waitForCount(m_statsf));
    // The button has to choose the deck as the source; the same window can count the shown list
    // instead.
    EXPECT_EQ(shared().Statistics, StatsOfDeck::Deck);
    // "Summon ..." is no type of its own: Else.
    EXPECT_EQ(rowsOf(m_statsf->lists()[6]),
              QStringList({QStringLiteral("Angel"), QStringLiteral("Zombie")}));
    EXPECT_EQ(rowsOf(m_statsf->lists()[4]), QStringList({QStringLiteral("Stone Wall")}));
    // Rows are sorted by name and not by time of adding: Zombie went into the deck before Stone
    // Wall but stands after it.
    EXPECT_EQ(rowsOf(m_statsf->lists()[9]),
              QStringList({QStringLiteral("Stone Wall"), QStringLiteral("Zombie")}));
    // Every card counts twice, once by type in the first seven labels and once by rarity in the
    // last three. Three cards give 1 + 2 = 3 in the first group and 1 + 2 = 3 in the second.
    EXPECT_EQ(textsOf(m_statsf->counts()),
              QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                           QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"),
                           QStringLiteral("2")}));

    // A change while the window is open shows at its next activation, not before.
    addFromCatalogue({kLowerAngel});
    // Read before the window loses and regains the activation, so the label must still be that of
    // the first count.
    EXPECT_EQ(m_statsf->counts()[1]->text(), QStringLiteral("0"));
    returnTo(m_statsf, m_userf);
    EXPECT_EQ(rowsOf(m_statsf->lists()[1]), QStringList({QStringLiteral("angel")}));
    EXPECT_EQ(m_statsf->counts()[1]->text(), QStringLiteral("1"));
}

// Names outside Windows-1252 stand in the lists whole, and a type or rarity beyond ASCII counts
// as its letters say.
TEST_F(AnalysisTest, NamesOutsideWindows1252StandInTheListsWhole) {
    // Index 2 holds the type and index 7 the rarity. "Summon Giant" goes to the list for other
    // types and "U" to list 8, while "Land — 龍" is taken as a land despite the letters after the
    // dash, and "R" goes to list 7.
    m_userf->AddCardToDeck(makeCard(
        "Страж Камня", {"Green", "2GG", "Summon Giant", "4/4", "", "", "", "U", "1/4", "F"}, -1));
    m_userf->AddCardToDeck(
        makeCard("龍の巣", {"Red", "3R", "Land — 龍", "", "", "", "", "R", "4/4", "F"}, -1));
    click(control<TFlatButton>(*m_userf, "bstat"));
    ASSERT_TRUE(waitUntilActive(m_statsf));
    ASSERT_TRUE(waitForCount(m_statsf));
    EXPECT_EQ(rowsOf(m_statsf->lists()[5]), QStringList({QStringLiteral("龍の巣")}));
    EXPECT_EQ(rowsOf(m_statsf->lists()[6]), QStringList({QStringLiteral("Страж Камня")}));
    EXPECT_EQ(rowsOf(m_statsf->lists()[7]), QStringList({QStringLiteral("龍の巣")}));
    EXPECT_EQ(rowsOf(m_statsf->lists()[8]), QStringList({QStringLiteral("Страж Камня")}));
}

TEST_F(AnalysisTest, StatisticsCountsAgainOnlyAfterTheCountedListChanged) {
    addFromCatalogue({kZombie, kAngel});
    m_statsf->showCountingDeck();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_statsf));
    ASSERT_TRUE(waitForCount(m_statsf));
    ListBox* other = m_statsf->lists()[6];
    // A row is chosen on purpose, so that its disappearance after the return can be seen.
    other->selectRow(1);
    // Each filling or emptying of the list resets its model, so the number of resets tells whether
    // the rows were rebuilt or merely look the same.
    QSignalSpy refilled(other->model(), &QAbstractItemModel::modelReset);

    // Back with the deck as it was: the same rows, not filled again, nothing chosen.
    returnTo(m_statsf, m_userf);
    // No reset means that the unchanged deck was recognised and the old result kept. The selection
    // is cleared all the same, along with the current row.
    EXPECT_EQ(refilled.size(), 0);
    EXPECT_EQ(rowsOf(other), QStringList({QStringLiteral("Angel"), QStringLiteral("Zombie")}));
    EXPECT_EQ(other->selectedRow(), -1);
    EXPECT_FALSE(other->currentIndex().isValid());
    EXPECT_EQ(m_statsf->counts()[6]->text(), QStringLiteral("2"));

    // Emptied at the activation, filled when the count is back.
    addFromCatalogue({kZombie});
    returnTo(m_statsf, m_userf);
    // The first return added no reset, so both belong to this one: one for the emptying and one
    // for the refill with three rows.
    EXPECT_EQ(refilled.size(), 2);
    EXPECT_EQ(rowsOf(other), QStringList({QStringLiteral("Angel"), QStringLiteral("Zombie"),
                                          QStringLiteral("Zombie")}));
    EXPECT_EQ(m_statsf->counts()[6]->text(), QStringLiteral("3"));
}

// A closed window keeps nothing of its count: its lists stand empty, and opened again on the
// same deck it counts afresh.
TEST_F(AnalysisTest, StatisticsClosedLetGoOfTheirCount) {
    addFromCatalogue({kZombie, kAngel});
    m_statsf->showCountingDeck();
    ASSERT_TRUE(waitUntilActive(m_statsf));
    ASSERT_TRUE(waitForCount(m_statsf));
    // Created after the first count, so the single signal expected at the end is that of the
    // reopened window.
    QSignalSpy shown(m_statsf, &AnalysisWindow::countShown);

    m_statsf->close();
    // Checked directly after close(), without waiting: the rows have to be gone by the time it
    // returns.
    for (ListBox* list : m_statsf->lists()) EXPECT_EQ(list->model()->rowCount(), 0);

    m_statsf->showCountingDeck();
    ASSERT_TRUE(waitUntilActive(m_statsf));
    ASSERT_TRUE(waitForCount(m_statsf));
    // The deck has not changed, yet a new count is shown. The shortcut for an unchanged list must
    // not survive closing, as the rows it would keep are gone.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(rowsOf(m_statsf->lists()[6]),
              QStringList({QStringLiteral("Angel"), QStringLiteral("Zombie")}));
    EXPECT_EQ(m_statsf->counts()[6]->text(), QStringLiteral("2"));
}

TEST_F(AnalysisTest, StatisticsSwitchesToTheShownListWhenAskedWhileOpen) {
    addFromCatalogue({kZombie});
    m_statsf->showCountingDeck();
    ASSERT_TRUE(waitUntilActive(m_statsf));
    ASSERT_TRUE(waitForCount(m_statsf));
    EXPECT_EQ(m_statsf->counts()[6]->text(), QStringLiteral("1"));
    // Brought to the front again while it is the active window: it counts the shown list now.
    m_statsf->showCountingShownList();
    EXPECT_EQ(shared().Statistics, StatsOfDeck::ShownList);
    ASSERT_TRUE(waitForCount(m_statsf));
    // The shown list keeps its own order and its repeated names: Zombie stands before Angel and
    // River Toad appears twice, whereas the sorted deck would begin with Angel.
    EXPECT_EQ(rowsOf(m_statsf->lists()[6]),
              QStringList({QStringLiteral("Zombie"), QStringLiteral("Angel"),
                           QStringLiteral("River Toad"), QStringLiteral("Ember Fox"),
                           QStringLiteral("River Toad")}));
    EXPECT_EQ(rowsOf(m_statsf->lists()[1]), QStringList({QStringLiteral("angel")}));
}

TEST_F(AnalysisTest, StatisticsErrorKeepsTheNamesSoFarAndTheLabels) {
    addFromCatalogue({kAngel});
    m_statsf->showCountingDeck();
    ASSERT_TRUE(waitUntilActive(m_statsf));
    ASSERT_TRUE(waitForCount(m_statsf));
    // Type but no rarity: listed by type, then the count stops.
    addShortCard("Bolt", {"Red", "R", "Instant"});
    // Zap is complete with eight fields but comes after Bolt in the sorted deck. Its absence from
    // the instants below shows that the count really stopped and did not just skip a card.
    addShortCard("Zap", {"Red", "R", "Instant", "", "", "", "", "C"});
    // The box comes once the lists show what was counted before the stop.
    QStringList instantsAtTheBox;
    // Records the list at the very moment the box is up, since the final rows alone could not tell
    // which came first.
    m_dialogs.setWhileShown(
        [&](const ScriptedDialogs::Shown&) { instantsAtTheBox = rowsOf(m_statsf->lists()[1]); });
    returnTo(m_statsf, m_userf);
    EXPECT_EQ(instantsAtTheBox, QStringList({QStringLiteral("Bolt")}));
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].kind, QStringLiteral("Error"));
    // Bolt has three fields, indexes 0 to 2, so reading index 7 fails.
    EXPECT_EQ(m_dialogs.shown()[0].text, QStringLiteral("List index out of bounds (7)"));
    EXPECT_EQ(rowsOf(m_statsf->lists()[6]), QStringList({QStringLiteral("Angel")}));
    EXPECT_EQ(rowsOf(m_statsf->lists()[1]), QStringList({QStringLiteral("Bolt")}));
    EXPECT_EQ(m_statsf->counts()[6]->text(), QStringLiteral("1"));
    // The labels are written only at the end of a complete count. This one still says 0 from the
    // earlier count although its list now holds Bolt.
    EXPECT_EQ(m_statsf->counts()[1]->text(), QStringLiteral("0"));
    EXPECT_TRUE(m_statsf->isVisible());
}

// The count is of the deck as it was at the activation, whatever happens to it while counting.
TEST_F(AnalysisTest, StatisticsCountTheDeckAsItWasAtTheActivation) {
    addFromCatalogue({kZombie});
    m_statsf->showCountingDeck();
    ASSERT_TRUE(waitUntilActive(m_statsf));
    ASSERT_TRUE(waitForCount(m_statsf));

    addFromCatalogue({kAngel});
    // Starts the count directly instead of switching windows, so that the test gets control back
    // while the count is still under way.
    m_statsf->FormActivate();
    EXPECT_TRUE(m_statsf->counting());
    addFromCatalogue({kLowerAngel});
    ASSERT_TRUE(waitForCount(m_statsf));
    EXPECT_EQ(rowsOf(m_statsf->lists()[6]),
              QStringList({QStringLiteral("Angel"), QStringLiteral("Zombie")}));
    // The lower-case angel would be listed here, as it is an instant, if the count read the live
    // deck instead of the deck taken at the activation.
    EXPECT_TRUE(rowsOf(m_statsf->lists()[1]).isEmpty());
    EXPECT_EQ(m_statsf->counts()[6]->text(), QStringLiteral("2"));
    EXPECT_EQ(m_statsf->counts()[1]->text(), QStringLiteral("0"));
}

struct OvertakenCase {
    const char* label;
    bool closed;  // closed while counting, else activated again on a changed deck
};

class OvertakenCount : public AnalysisTest, public ::testing::WithParamInterface<OvertakenCase> {};

// A count overtaken by a newer activation or by closing the window shows nothing, not even its
// stop; only the count of the last activation is shown.
TEST_P(OvertakenCount, ShowsNothing) {
    // A finished first count leaves rows and labels behind, so that leftovers from it would show
    // up in the final checks.
    addFromCatalogue({kZombie});
    m_statsf->showCountingDeck();
    ASSERT_TRUE(waitUntilActive(m_statsf));
    ASSERT_TRUE(waitForCount(m_statsf));
    QSignalSpy shown(m_statsf, &AnalysisWindow::countShown);

    // This card makes the coming count end in an error box. If the overtaken count were to report
    // anything, the check for no boxes would catch it.
    addShortCard("Bolt", {"Red", "R", "Instant"});
    m_statsf->FormActivate();
    // The rest proves nothing unless a count is under way at this point, hence the fatal check.
    ASSERT_TRUE(m_statsf->counting());
    m_userf->bclearClick();
    addFromCatalogue({kAngel});
    if (GetParam().closed) {
        m_statsf->close();
        // Closing drops the running count at once, without waiting for it to end.
        EXPECT_FALSE(m_statsf->counting());
        m_statsf->showCountingDeck();
        ASSERT_TRUE(waitUntilActive(m_statsf));
    } else {
        m_statsf->FormActivate();
    }
    ASSERT_TRUE(waitForCount(m_statsf));
    // The spy was set after the first count, so of the two counts started since then only the last
    // may announce itself.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(rowsOf(m_statsf->lists()[6]), QStringList({QStringLiteral("Angel")}));
    EXPECT_TRUE(rowsOf(m_statsf->lists()[1]).isEmpty());
    // Only Angel is counted, once by type and once by rarity. The labels are replaced and not
    // added to: the first count had put Zombie under the last rarity, which is back at 0.
    EXPECT_EQ(textsOf(m_statsf->counts()),
              QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                           QStringLiteral("0")}));
}

INSTANTIATE_TEST_SUITE_P(Statistics, OvertakenCount,
                         ::testing::Values(OvertakenCase{"ActivatedAgain", false},
                                           OvertakenCase{"Closed", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(AnalysisTest, ManaSlotsKeepTheirLabelsUntilAPassWritesThem) {
    click(control<TFlatButton>(*m_userf, "bmana"));
    ASSERT_TRUE(waitUntilActive(m_manaf));
    ASSERT_TRUE(waitForCount(m_manaf));
    // An empty deck has nothing to take a percentage of, so the pass writes no label and the
    // initial texts remain.
    EXPECT_EQ(textsOf(m_manaf->percentages()),
              QStringList({QStringLiteral("Label11"), QStringLiteral("Label12"),
                           QStringLiteral("Label13"), QStringLiteral("Label14"),
                           QStringLiteral("Label15"), QStringLiteral("Label16"),
                           QStringLiteral("Label17"), QStringLiteral("Label1m"),
                           QStringLiteral("Label1x"), QStringLiteral("Label1L")}));

    addFromCatalogue({kZombie, kAngel, kRiverToadAlpha});
    returnTo(m_manaf, m_userf);
    // One card of three in a slot is written as 33%, so three filled slots add up to 99% and not
    // 100%.
    EXPECT_EQ(textsOf(m_manaf->percentages()),
              QStringList({QStringLiteral("33%"), QStringLiteral("33%"), QStringLiteral("0%"),
                           QStringLiteral("33%"), QStringLiteral("0%"), QStringLiteral("0%"),
                           QStringLiteral("0%"), QStringLiteral("0%"), QStringLiteral("0%"),
                           QStringLiteral("0%")}));

    // A cost with an inner space stops the layout; the earlier names stay, the labels too.
    m_userf->bclearClick();
    addFromCatalogue({kAngel});
    // The cost is at index 1. Bad Cost sorts after Angel, so Angel is already in its slot when the
    // space is met.
    addShortCard("Bad Cost", {"Red", "1 R", "Instant"});
    returnTo(m_manaf, m_userf);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].text, QStringLiteral("' ' is not a valid integer value"));
    // Angel costs four mana, and list 3 is the fourth slot, as the slots start at one mana.
    EXPECT_EQ(rowsOf(m_manaf->lists()[3]), QStringList({QStringLiteral("Angel")}));
    EXPECT_TRUE(rowsOf(m_manaf->lists()[0]).isEmpty());
    // Left from the pass over three cards. Angel alone would put nothing in the first slot, so
    // this label would have changed had the pass written it.
    EXPECT_EQ(m_manaf->percentages()[0]->text(), QStringLiteral("33%"));
    // A NUL byte in the cost is in the text as it is, and the text goes on after it.
    m_userf->bclearClick();
    // Forgets the box of the previous error, so that the next check for exactly one box counts the
    // new one only.
    m_dialogs.clear();
    // The length is given because a string built from the bare literal would end at the NUL and
    // hold just "1", a valid cost.
    addShortCard("Nul Cost", {"Red", std::string("1\0R", 3), "Instant"});
    returnTo(m_manaf, m_userf);
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].text,
              QStringLiteral("'") + QChar(0) + QStringLiteral("' is not a valid integer value"));
}

struct OnTopCase {
    const char* label;
    bool onTop;
    bool statistics;  // else Mana slots
    bool byEscape;    // closed with Escape, else with OK
};

class AnalysisOnTop : public AnalysisTest, public ::testing::WithParamInterface<OnTopCase> {};

TEST_P(AnalysisOnTop, OffWhileOpenAndBackOnClose) {
    const OnTopCase& c = GetParam();
    // The choice is made on the Deck Creator, but the main window has a box for it too, and both
    // must agree throughout.
    control<QCheckBox>(*m_userf, "cbontop")->setChecked(c.onTop);
    // The cast gives the two branches a common type; pointers to two different window classes have
    // none by themselves.
    AnalysisWindow* window = c.statistics ? static_cast<AnalysisWindow*>(m_statsf) : m_manaf;
    click(c.statistics ? control<TFlatButton>(*m_userf, "bstat")
                       : control<TFlatButton>(*m_userf, "bmana"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(control<QCheckBox>(*m_userf, "cbontop")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*m_main, "cbontop")->isChecked());
    EXPECT_FALSE(m_userf->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // While both boxes are unticked, the shared value still holds the user's choice. It is what
    // the closing step can restore, so opening the window must not overwrite it.
    EXPECT_EQ(shared().DeckOnTop, c.onTop);

    TFlatButton* ok = c.statistics ? m_statsf->bex() : m_manaf->FlatButton1();
    if (c.byEscape)
        QTest::keyClick(window, Qt::Key_Escape);
    else
        click(ok);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(control<QCheckBox>(*m_userf, "cbontop")->isChecked(), c.onTop);
    EXPECT_EQ(control<QCheckBox>(*m_main, "cbontop")->isChecked(), c.onTop);
    EXPECT_EQ(m_userf->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop);
    // Qt hides a window when its flags change, so the Deck Creator has to be shown again after its
    // on-top flag is switched.
    EXPECT_TRUE(m_userf->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Buttons, AnalysisOnTop,
                         ::testing::Values(OnTopCase{"StatisticsOn", true, true, false},
                                           OnTopCase{"StatisticsOff", false, true, false},
                                           OnTopCase{"StatisticsOnEscape", true, true, true},
                                           OnTopCase{"ManaSlotsOn", true, false, false},
                                           OnTopCase{"ManaSlotsOff", false, false, false},
                                           OnTopCase{"ManaSlotsOnEscape", true, false, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(AnalysisTest, ColorSlotsIsModalAndLeavesOnTopAlone) {
    control<QCheckBox>(*m_userf, "cbontop")->setChecked(true);
    // The modal window does not hold up the caller: the click returns while the window is still
    // open, and the test can go on to inspect it.
    click(control<TFlatButton>(*m_userf, "bcolor"));
    EXPECT_TRUE(m_colorform->isVisible());
    EXPECT_EQ(m_colorform->windowModality(), Qt::ApplicationModal);
    // Above the topmost Deck Creator, which it blocks.
    EXPECT_TRUE(m_colorform->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(control<QCheckBox>(*m_userf, "cbontop")->isChecked());
    EXPECT_TRUE(m_userf->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    click(m_colorform->FlatButton1());
    EXPECT_FALSE(m_colorform->isVisible());
    EXPECT_TRUE(control<QCheckBox>(*m_userf, "cbontop")->isChecked());
}

TEST_F(AnalysisTest, EscapeClosesColorSlotsAsOkDoes) {
    click(control<TFlatButton>(*m_userf, "bcolor"));
    ASSERT_TRUE(m_colorform->isVisible());
    // The key goes to the list and not to the window, so it works only if the list lets Escape
    // through to the window around it.
    QTest::keyClick(m_colorform->lmulti(), Qt::Key_Escape);
    EXPECT_FALSE(m_colorform->isVisible());
    // A modal window that was hidden but still registered would keep the other windows blocked.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AnalysisTest, ColorErrorLeavesTheCountsEmpty) {
    addFromCatalogue({kEmberFox});
    // Has a colour but no cost, so reading index 1 fails when the card is sorted in. Tiny itself
    // is not listed, although it is red.
    addShortCard("Tiny", {"Red"});
    m_colorform->showModal();
    ASSERT_TRUE(waitUntilActive(m_colorform));
    ASSERT_TRUE(waitForCount(m_colorform));
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].text, QStringLiteral("List index out of bounds (1)"));
    EXPECT_EQ(rowsOf(m_colorform->lists()[0]), QStringList({QStringLiteral("Ember Fox")}));
    // The labels are blank and not "0 cards": no complete count has written them yet.
    EXPECT_EQ(textsOf(m_colorform->counts()),
              QStringList({QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                           QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}));
}

// Whether a pixel of the 3 x 3 square around (x, y) has the colour.
bool colourNear(const QImage& image, int x, int y, const QColor& colour) {
    // The colour must match exactly while the place may be one pixel off, so a line drawn slightly
    // to the side still counts. Keep (x, y) at least one pixel inside the image.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(x + dx, y + dy) == colour) return true;
    return false;
}

TEST_F(AnalysisTest, PickDrawsTheCardsLinesAndKeepsThemUntilTheNextPick) {
    m_userf->AddCardToDeck(makeCard("Dryad", {"Gold", "RG"}, -1));
    // Lower-case letters count as colours when sorting, so Owl enters two colour lists just as
    // Dryad does.
    m_userf->AddCardToDeck(makeCard("Owl", {"Gold", "wu"}, -1));
    m_colorform->showModal();
    ASSERT_TRUE(waitUntilActive(m_colorform));
    ASSERT_TRUE(waitForCount(m_colorform));
    // Dryad is in lists 0 and 4 and Owl in lists 2 and 3, which gives one card each. Both are in
    // the multicolour list as well, hence the 2 at the end.
    EXPECT_EQ(textsOf(m_colorform->counts()),
              QStringList({QStringLiteral("1 cards"), QStringLiteral("0 cards"),
                           QStringLiteral("1 cards"), QStringLiteral("1 cards"),
                           QStringLiteral("1 cards"), QStringLiteral("2 cards")}));

    ListBox* multi = m_colorform->lmulti();
    // The click goes to the viewport because an item view takes its mouse events there, and
    // visualRect() is in viewport coordinates.
    QTest::mouseClick(multi->viewport(), Qt::LeftButton, {},
                      multi->visualRect(multi->model()->index(0, 0)).center());
    EXPECT_EQ(m_colorform->lists()[0]->selectedRow(), 0);
    EXPECT_EQ(m_colorform->lists()[4]->selectedRow(), 0);
    // Owl is the only card in this list. It must stay unselected, since the pick marks only the
    // lists that hold the picked card.
    EXPECT_EQ(m_colorform->lists()[2]->selectedRow(), -1);
    // Drawn again after a repaint and a later activation: the pick is kept.
    m_colorform->FormActivate();
    EXPECT_EQ(m_colorform->lists()[0]->selectedRow(), 0);
    m_colorform->repaint();
    // Taken from a fresh rendering, so the lines have to come from the window's paint code and its
    // stored pick.
    QImage shot = m_colorform->grab().toImage();
    // Just below the colour columns' underlines, and at the common start.
    EXPECT_TRUE(colourNear(shot, 67, 147, QColor(255, 0, 0)));
    EXPECT_TRUE(colourNear(shot, 545, 147, QColor(0, 128, 0)));
    EXPECT_TRUE(colourNear(shot, 306, 189, QColor(0, 128, 0)));

    // Lower-case letters select but draw nothing; the earlier lines are wiped.
    QTest::mouseClick(multi->viewport(), Qt::LeftButton, {},
                      multi->visualRect(multi->model()->index(1, 0)).center());
    EXPECT_EQ(m_colorform->lists()[2]->selectedRow(), 0);
    EXPECT_EQ(m_colorform->lists()[0]->selectedRow(), -1);
    EXPECT_TRUE(m_colorform->pickLines().empty());
    shot = m_colorform->grab().toImage();
    // The same points that had Dryad's colours before, so a failure here means that old lines were
    // left standing.
    EXPECT_FALSE(colourNear(shot, 67, 147, QColor(255, 0, 0)));
    EXPECT_FALSE(colourNear(shot, 545, 147, QColor(0, 128, 0)));

    // Closing forgets the pick; the next opening sorts the deck as it is then.
    QTest::mouseClick(multi->viewport(), Qt::LeftButton, {},
                      multi->visualRect(multi->model()->index(0, 0)).center());
    click(m_colorform->FlatButton1());
    EXPECT_TRUE(m_colorform->pickLines().empty());
    // Added last but sorted first, which shows that the reopened window reads the current deck and
    // does not append to old rows.
    m_userf->AddCardToDeck(makeCard("Ant", {"Gold", "BG"}, -1));
    m_colorform->showModal();
    ASSERT_TRUE(waitUntilActive(m_colorform));
    ASSERT_TRUE(waitForCount(m_colorform));
    EXPECT_EQ(rowsOf(m_colorform->lmulti()),
              QStringList({QStringLiteral("Ant"), QStringLiteral("Dryad"), QStringLiteral("Owl")}));
}

}  // namespace
}  // namespace tessar::test
