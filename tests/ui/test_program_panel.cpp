// The main window's lettering glow and its program panel: On top, Statistics, About, Exit.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "active_window.h"
#include "analysis_count.h"
#include "core/main/lettering_glow.h"
#include "platform/widgets/active_label.h"
#include "platform/widgets/card_table.h"
#include "platform/widgets/flat_button.h"
#include "program_folder.h"
#include "support/find_control.h"
#include "support/recording_desktop_shell.h"
#include "support/scripted_dialogs.h"
#include "ui/about/about.h"
#include "ui/analysis/stats.h"
#include "ui/deck/deck.h"
#include "ui/forms.h"
#include "ui/main/details_panel.h"
#include "ui/main/lettering_glow_corner.h"
#include "ui/main/main.h"
#include "ui/shared_state.h"

namespace tessar {
namespace {

using test::control;
using test::ProgramFolder;

// The glow's corner in main window coordinates: the details panel's place plus the corner's.
const QRect kCorner = LetteringGlowCorner::kPlace.translated(87, 248);

// The forms are built in showWindow(), not in SetUp(), so a test can first put further files into
// the program folder that the window finds when it starts.
class ProgramPanelTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder.writeSpoiler("Alpha.tsp", {{"Amber Knight", "White", "1W"}}); }

    Ttessarf& showWindow() {
        FormsSetup setup{m_dialogs, m_folder.path(), "/usr/bin/tessar-reader", {}};
        // The recording desktop takes the place of the real one, so a link that is clicked is
        // noted in m_desktop and can be checked afterwards.
        setup.desktop = &m_desktop;
        m_forms = std::make_unique<ProgramForms>(setup);
        Ttessarf& window = m_forms->tessarf();
        window.show();
        // An ASSERT would not compile here, because it needs a function that returns void. A
        // window that is not exposed in time is therefore reported, and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }

    SharedState& shared() const { return m_forms->shared(); }

    // The corner as the main window shows it.
    static QImage corner(Ttessarf& window) {
        // grab() renders the window with its child widgets, so the picture holds the glow while
        // its widget is visible and the panel's plain surface once it is hidden. The one fixed
        // format lets two pictures be compared with ==.
        return window.grab(kCorner).toImage().convertToFormat(QImage::Format_RGB32);
    }

    ProgramFolder m_folder;
    ScriptedDialogs m_dialogs;
    RecordingDesktopShell m_desktop;
    // Declared last and so destroyed first: the forms go before the folder, the dialogs and the
    // desktop that they were set up with.
    std::unique_ptr<ProgramForms> m_forms;
};

TEST_F(ProgramPanelTest, HoldsItsControlsInPlace) {
    Ttessarf& window = showWindow();
    QWidget* panel = control<QCheckBox>(window, "cbont")->parentWidget();
    EXPECT_EQ(panel->geometry(), QRect(8, 392, 81, 145));
    // The title is looked up by position instead of by name; the cast gives null if some other
    // kind of widget lies at that point.
    const auto* title = qobject_cast<Active_Label*>(panel->childAt(10, 10));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Tessar Reader"));
    EXPECT_EQ(control<QCheckBox>(window, "cbont")->text(), QStringLiteral("On top"));
    EXPECT_EQ(control<QCheckBox>(window, "cbont")->pos(), QPoint(8, 32));
    EXPECT_FALSE(control<QCheckBox>(window, "cbont")->isChecked());
    EXPECT_EQ(control<TFlatButton>(window, "bstat")->text(), QStringLiteral("Statistics"));
    EXPECT_EQ(control<TFlatButton>(window, "bstat")->geometry(), QRect(8, 56, 65, 25));
    EXPECT_EQ(control<TFlatButton>(window, "babout")->text(), QStringLiteral("About"));
    EXPECT_EQ(control<TFlatButton>(window, "babout")->geometry(), QRect(8, 86, 65, 25));
    EXPECT_EQ(control<TFlatButton>(window, "bex")->text(), QStringLiteral("Exit"));
    EXPECT_EQ(control<TFlatButton>(window, "bex")->geometry(), QRect(8, 114, 65, 25));
}

TEST_F(ProgramPanelTest, GlowPaintsTheLetteringInEachTicksColourUntilF12) {
    Ttessarf& window = showWindow();
    LetteringGlowCorner* glow = control<LetteringGlowCorner>(window, "LetteringGlow");
    ASSERT_TRUE(glow->running());
    // front() below needs at least one point, so an empty lettering has to end the test here.
    ASSERT_FALSE(glow->points().empty());
    // Ticks are driven by hand from here; the timer fires only while events are processed.
    const Point ink = glow->points().front();
    const QPoint paper(0, 0);
    // The ink pixel must not be the paper pixel, or the two colour checks after the first tick
    // would contradict each other.
    ASSERT_NE(glow->points().front(), (Point{0, 0}));

    // Each call is one tick and darkens the ink a little: the paper is (128, 128, 255), the first
    // tick paints (125, 125, 249) and the second (122, 122, 242). The paper keeps its colour.
    glow->Timer2Timer();
    QImage frame = corner(window);
    EXPECT_EQ(QColor(frame.pixel(ink.x, ink.y)), QColor(125, 125, 249));
    EXPECT_EQ(QColor(frame.pixel(paper)), QColor(128, 128, 255));
    glow->Timer2Timer();
    frame = corner(window);
    EXPECT_EQ(QColor(frame.pixel(ink.x, ink.y)), QColor(122, 122, 242));

    // F12 in the Deck Creator is not F12 in the main window.
    QTest::keyRelease(&m_forms->userf(), Qt::Key_F12);
    EXPECT_TRUE(glow->running());
    // Another function key in the same edit field must leave the glow running, so that the stop
    // below can be put down to F12 alone.
    QTest::keyRelease(control<DetailsPanel>(window, "Panel1")->Edit1(), Qt::Key_F11);
    EXPECT_TRUE(glow->running());
    // Held down, the key repeats its release: not the one that counts.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier, QString(), true);
    // The event is built by hand because its last argument marks it as an auto-repeat. sendEvent()
    // delivers it at once, so the check that follows already sees its effect.
    QApplication::sendEvent(control<DetailsPanel>(window, "Panel1")->Edit1(), &repeated);
    EXPECT_TRUE(glow->running());
    QTest::keyRelease(control<DetailsPanel>(window, "Panel1")->Edit1(), Qt::Key_F12);
    EXPECT_FALSE(glow->running());
    // The corner keeps the last frame.
    EXPECT_EQ(corner(window), frame);
}

TEST_F(ProgramPanelTest, StoppedGlowKeepsItsFrameUntilThePanelRepaints) {
    Ttessarf& window = showWindow();
    LetteringGlowCorner* glow = control<LetteringGlowCorner>(window, "LetteringGlow");
    auto* panel = control<DetailsPanel>(window, "Panel1");
    glow->Timer2Timer();
    // Paints the tick's frame immediately, so there is a frame to keep when F12 stops the glow.
    glow->repaint();
    QTest::keyRelease(panel->Edit1(), Qt::Key_F12);
    ASSERT_FALSE(glow->running());
    // Nothing else paints there: the last frame stays.
    QApplication::processEvents();
    EXPECT_TRUE(glow->isVisible());

    // Stopping alone leaves the glow widget visible. It is the next painting of the panel beneath
    // that hides it, and the events are processed before the check so that the hiding has taken
    // place.
    panel->repaint();
    QApplication::processEvents();
    EXPECT_FALSE(glow->isVisible());
    // The stopped glow may no longer hold any points. A fixed place in the corner is read then,
    // and in both cases the panel's plain colour must show.
    const Point ink = glow->points().empty() ? Point{100, 25} : glow->points().front();
    EXPECT_EQ(QColor(corner(window).pixel(ink.x, ink.y)), QColor(128, 128, 255));
}

TEST_F(ProgramPanelTest, MarkerFileKeepsTheGlowFromStarting) {
    // Must be written before showWindow(), since the glow decides at the start whether to run. The
    // file is empty: its presence is enough.
    m_folder.writeFile("1.1", "");
    Ttessarf& window = showWindow();
    EXPECT_FALSE(control<LetteringGlowCorner>(window, "LetteringGlow")->running());
    const QImage plain = corner(window);
    EXPECT_FALSE(control<LetteringGlowCorner>(window, "LetteringGlow")->isVisible());
    EXPECT_EQ(QColor(plain.pixel(190, 30)), QColor(128, 128, 255));
}

TEST_F(ProgramPanelTest, ClosingStopsTheGlow) {
    Ttessarf& window = showWindow();
    window.close();
    // Closing does not destroy the window, which belongs to m_forms, so its controls can still be
    // looked up.
    EXPECT_FALSE(control<LetteringGlowCorner>(window, "LetteringGlow")->running());
}

// Counts the paintings a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // Returning false passes the event on, so the watched widget still paints as usual.
        return false;
    }
};

TEST_F(ProgramPanelTest, ATickRepaintsOnlyTheCorner) {
    Ttessarf& window = showWindow();
    LetteringGlowCorner* glow = control<LetteringGlowCorner>(window, "LetteringGlow");
    // With the timer stopped, the ticks called by hand are the only ones. The first of them, with
    // the events processed after it, clears away paintings still pending from the opening before
    // the counters are installed.
    glow->stop();
    glow->Timer2Timer();
    QApplication::processEvents();
    PaintCounter panel, table, corner;
    control<DetailsPanel>(window, "Panel1")->installEventFilter(&panel);
    // An item view paints its rows on its viewport, so a filter on the table itself would miss
    // them.
    control<CardTable>(window, "lv1")->viewport()->installEventFilter(&table);
    glow->installEventFilter(&corner);
    for (int i = 0; i < 3; ++i) {
        glow->Timer2Timer();
        // Qt merges repaint requests that are still waiting, so the events are processed after
        // each tick; otherwise three ticks could end in a single painting.
        QApplication::processEvents();
    }
    EXPECT_EQ(corner.paints, 3);
    EXPECT_EQ(panel.paints, 0);
    EXPECT_EQ(table.paints, 0);
}

TEST_F(ProgramPanelTest, OnTopKeepsTheWindowAboveInItsPlace) {
    Ttessarf& window = showWindow();
    // Changing the flags of a shown widget can hide it and create its native window anew, which is
    // why visibility and geometry are checked along with the flag.
    const QRect place = window.geometry();
    control<QCheckBox>(window, "cbont")->click();
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), place);
    control<QCheckBox>(window, "cbont")->click();
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.geometry(), place);
}

TEST_F(ProgramPanelTest, AboutShowsTheBoxModallyWithTheDesktopGiven) {
    Ttessarf& window = showWindow();
    QTest::mouseClick(control<TFlatButton>(window, "babout"), Qt::LeftButton);
    Taboutf& about = m_forms->aboutf();
    // The click has returned and the box is still open, so it is modal without holding up its
    // caller, and the test can go on to press its controls.
    ASSERT_TRUE(about.isVisible());
    EXPECT_TRUE(about.isModal());
    about.Active_Label1Click();
    EXPECT_EQ(m_desktop.opened(), QStringList{QStringLiteral("tessar.example.org")});
    about.FlatButton1Click();
    EXPECT_FALSE(about.isVisible());
}

TEST_F(ProgramPanelTest, StatisticsCountsTheShownListEvenAfterTheDeckWasCounted) {
    Ttessarf& window = showWindow();
    // Stands for an earlier count of the deck. The button has to set the state back to the shown
    // list, or the window would count the empty deck.
    shared().Statistics = StatsOfDeck::Deck;
    QTest::mouseClick(control<TFlatButton>(window, "bstat"), Qt::LeftButton);
    EXPECT_EQ(shared().Statistics, StatsOfDeck::ShownList);
    Tstatsf& statsf = m_forms->statsf();
    // The labels are read only after both waits succeed; a failed wait ends the test instead of
    // comparing an unfinished count.
    ASSERT_TRUE(test::waitUntilActive(&statsf));
    ASSERT_TRUE(test::waitForCount(&statsf));
    // The one shown card, an Instant of rarity C; the deck is empty.
    EXPECT_EQ(statsf.counts()[1]->text(), QStringLiteral("1"));
    EXPECT_EQ(statsf.counts()[9]->text(), QStringLiteral("1"));
}

TEST_F(ProgramPanelTest, ExitAsksFirstWhenTheDeckIsUnsaved) {
    Ttessarf& window = showWindow();
    QSignalSpy closed(&window, &Ttessarf::closed);
    // The flag is set by hand while the deck stays empty, so the question depends on the flag and
    // not on what the deck holds.
    shared().DeckModified = true;
    // A refusal has to leave everything as it was: the window open and the glow running. Only the
    // second click, answered with yes, closes the window, so `closed` is counted once for the two
    // attempts.
    m_dialogs.answerNext(false);
    QTest::mouseClick(control<TFlatButton>(window, "bex"), Qt::LeftButton);
    EXPECT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(control<LetteringGlowCorner>(window, "LetteringGlow")->running());
    m_dialogs.answerNext(true);
    QTest::mouseClick(control<TFlatButton>(window, "bex"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closed.count(), 1);
}

}  // namespace
}  // namespace tessar
