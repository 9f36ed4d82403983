// The rule for every opening: a window comes up above every topmost window of the program,
// lifted into their layer while they are topmost, and a dialog belongs to the highest of them.

#include <gtest/gtest.h>

#include <QDialog>
#include <QWindow>

#include "case_name.h"
#include "platform/widgets/topmost.h"

namespace tessar {
namespace {

using test::PrintTo;

bool onTop(const QWidget& window) {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

QWindow* ownerOf(QWidget& dialog) {
    return dialog.windowHandle() != nullptr ? dialog.windowHandle()->transientParent() : nullptr;
}

class TopmostTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (QWidget* window : {&m_main, &m_deck}) {
            window->resize(200, 100);
            window->show();
        }
    }

    QWidget m_main;
    QWidget m_deck;
    // Dialog-type windows: a box, a secondary window of the Deck Creator, an analysis window.
    QDialog m_box;
    QWidget m_preview{&m_deck, Qt::Dialog};
    QWidget m_stats{nullptr, Qt::Dialog};
};

struct OwnerCase {
    const char* name;
    bool mainOnTop;
    bool deckOnTop;
    bool fromMain;     // opened by the main window, else by the Deck Creator
    bool ownedByMain;  // belongs to the main window, else to the Deck Creator
    bool lifted;
};

class DialogOwnerTest : public TopmostTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(DialogOwnerTest, BelongsToTheHighestTopmostWindowElseItsOpener) {
    const OwnerCase& c = GetParam();
    setTopmost(&m_main, c.mainOnTop);
    setTopmost(&m_deck, c.deckOnTop);
    standAboveTopmost(&m_box, c.fromMain ? &m_main : &m_deck);
    EXPECT_EQ(ownerOf(m_box), (c.ownedByMain ? m_main : m_deck).windowHandle());
    EXPECT_EQ(onTop(m_box), c.lifted);
}

INSTANTIATE_TEST_SUITE_P(
    Openers, DialogOwnerTest,
    ::testing::Values(OwnerCase{"NothingTopmost", false, false, false, false, false},
                      OwnerCase{"OpenerTopmost", false, true, false, false, true},
                      OwnerCase{"OtherWindowTopmost", false, true, true, false, true},
                      OwnerCase{"MainWindowTopmost", true, false, false, true, true},
                      OwnerCase{"BothTopmostOpenerFirst", true, true, true, true, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TopmostTest, ALiftedWindowHoldsTheBoxesItOpens) {
    setTopmost(&m_deck, true);
    // The preview belongs to the Deck Creator, its parent, and stands above it.
    showAboveTopmost(&m_preview);
    EXPECT_TRUE(onTop(m_preview));
    EXPECT_EQ(ownerOf(m_preview), m_deck.windowHandle());
    // Its error box stands above the preview, not merely above the Deck Creator beneath it.
    standAboveTopmost(&m_box, &m_preview);
    EXPECT_EQ(ownerOf(m_box), m_preview.windowHandle());
}

TEST_F(TopmostTest, ANormalWindowIsLiftedButBelongsToNoOne) {
    QWidget other;
    setTopmost(&m_main, true);
    showAboveTopmost(&other, &m_main);
    EXPECT_TRUE(onTop(other));
    // Held above the main window for good, it could never go behind it.
    ASSERT_NE(other.windowHandle(), nullptr);
    EXPECT_EQ(other.windowHandle()->transientParent(), nullptr);
}

TEST_F(TopmostTest, LiftsEndWithTheLastTopmostWindowAndOwnStatesStay) {
    setTopmost(&m_main, true);
    setTopmost(&m_deck, true);
    showAboveTopmost(&m_stats, &m_main);
    QWidget kept;
    showAboveTopmost(&kept, &m_main);
    // Lifted first, then topmost by its own state.
    setTopmost(&kept, true);

    setTopmost(&m_main, false);
    EXPECT_TRUE(onTop(m_stats)) << "the Deck Creator is still topmost";
    setTopmost(&m_deck, false);
    EXPECT_TRUE(onTop(m_stats)) << "the window kept is still topmost by its own state";
    setTopmost(&kept, false);
    EXPECT_FALSE(onTop(m_stats));
    ASSERT_NE(m_stats.windowHandle(), nullptr);
    EXPECT_FALSE(m_stats.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(TopmostTest, OpenedAgainWithNoneTopmostItDropsItsLiftButNotItsOwnState) {
    setTopmost(&m_main, true);
    showAboveTopmost(&m_stats, &m_main);
    ASSERT_TRUE(onTop(m_stats));
    // A hidden window is topmost for no one.
    m_main.hide();
    showAboveTopmost(&m_stats, &m_deck);
    EXPECT_FALSE(onTop(m_stats));
    EXPECT_EQ(ownerOf(m_stats), m_deck.windowHandle());

    setTopmost(&m_deck, true);
    showAboveTopmost(&m_deck, &m_main);
    EXPECT_TRUE(onTop(m_deck));
}

}  // namespace
}  // namespace tessar
