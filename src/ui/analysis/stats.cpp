/*
 * Counts either the main window's shown list or the deck, and lists the cards in ten groups with a
 * total for each. The two public show methods differ only in the source they pass on; showCounting
 * stores it in the shared state and brings the window up. FormActivate then reads the stored
 * source, so a later activation recounts the same one from its current cards. Lists and totals are
 * built from one table, and its order has to match the order in which countStatistics fills them.
 */
#include "ui/analysis/stats.h"

#include <QCloseEvent>
#include <QFrame>

#include "platform/text/translated_text.h"
#include "platform/widgets/look.h"
#include "ui/deck/deck.h"
#include "ui/forms.h"
#include "ui/main/main.h"
#include "ui/shared_state.h"

namespace tessar {

namespace {

struct ListPlace {
    QPoint captionAt;
    QPoint listAt;
    const char* totalCaption;
    int totalTop;
};

// lbc, lbi, lbs, lbe, lba, lbl, lel, lr, lu, lc with their captions and count labels.
constexpr std::array<ListPlace, kStatisticsLists> kPlaces{{
    {{40, 8}, {8, 24}, QT_TRANSLATE_NOOP("tessar::Tstatsf", "Total number of creatures:"), 136},
    {{168, 8}, {128, 24}, QT_TRANSLATE_NOOP("tessar::Tstatsf", "Total number of instants:"), 152},
    {{288, 8}, {248, 24}, QT_TRANSLATE_NOOP("tessar::Tstatsf", "Total number of sorceries:"), 168},
    {{392, 8},
     {368, 24},
     QT_TRANSLATE_NOOP("tessar::Tstatsf", "Total number of enchantments:"),
     184},
    {{528, 8}, {488, 24}, QT_TRANSLATE_NOOP("tessar::Tstatsf", "Total number of artifacts:"), 200},
    {{48, 136}, {8, 152}, QT_TRANSLATE_NOOP("tessar::Tstatsf", "Total number of lands:"), 216},
    {{176, 136}, {128, 152}, QT_TRANSLATE_NOOP("tessar::Tstatsf", "Other cards:"), 232},
    {{48, 264}, {8, 280}, QT_TRANSLATE_NOOP("tessar::Tstatsf", "Total number of rares:"), 280},
    {{160, 264},
     {128, 280},
     QT_TRANSLATE_NOOP("tessar::Tstatsf", "Total number of uncommons:"),
     296},
    {{280, 264}, {248, 280}, QT_TRANSLATE_NOOP("tessar::Tstatsf", "Total number of commons:"), 312},
}};

// Ignores the mouse, so a click on the frame goes to whatever lies beneath it.
QFrame* makeRaisedBevel(const QRect& place, QWidget* parent) {
    auto* bevel = new QFrame(parent);
    bevel->setGeometry(place);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bevel;
}

}  // namespace

Tstatsf::Tstatsf(const Forms& forms, Dialogs& dialogs)
    : AnalysisWindow(forms, dialogs, tr("Statistics"), QSize(617, 391)) {
    // The frames go first so that the totals' labels stand in front of them.
    makeRaisedBevel(QRect(400, 135, 193, 114), this);
    // The totals for card types, with tops from 136 to 232, fall inside the bevel above, which
    // spans 135 to 249. The rarity totals at 280, 296 and 312 fall inside this one, which spans
    // 279 to 329.
    makeRaisedBevel(QRect(400, 279, 193, 50), this);
    makeBevel(QRect(8, 256, 601, 2), this);
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        const ListPlace& place = kPlaces[i];
        QLabel* caption = makeLabel(translatedText(kStatisticsCaptions[i]), place.captionAt);
        m_lists[i] = makeListBox(place.listAt, ListBevel::Soft, caption);
        // QT_TRANSLATE_NOOP in the table only marks the text for translation under this class's
        // context; the lookup happens here, at run time.
        QLabel* total = makeLabel(tr(place.totalCaption), QPoint(408, place.totalTop));
        m_counts[i] = makeLabel(QString(), QPoint(560, place.totalTop));
        tieCaption(total, m_counts[i]);
    }
    m_bex = makeOkPanel(QPoint(488, 336));
}

void Tstatsf::showCountingShownList() {
    showCounting(StatsOfDeck::ShownList);
}

void Tstatsf::showCountingDeck() {
    showCounting(StatsOfDeck::Deck);
}

void Tstatsf::showCounting(StatsOfDeck statsOfDeck) {
    // Stored before the window comes up, because the activation that follows reads it to choose
    // the list.
    m_forms.shared->Statistics = statsOfDeck;
    bringToFront(statsOfDeck == StatsOfDeck::ShownList ? static_cast<QWidget*>(m_forms.tessarf)
                                                       : static_cast<QWidget*>(m_forms.userf));
}

void Tstatsf::FormActivate() {
    const CardList& counted = m_forms.shared->Statistics == StatsOfDeck::ShownList
                                  ? m_forms.tessarf->lv1()
                                  : m_forms.userf->deck();
    countAndShow(counted, countStatistics, {m_lists.begin(), m_lists.end()},
                 {m_counts.begin(), m_counts.end()});
}

// Runs for both sources. After a count of the shown list DeckOnTop was never switched off, so the
// call just applies the current state again.
void Tstatsf::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    m_forms.userf->restoreOnTop();
}

}  // namespace tessar
