/*
 * Shows how the deck falls into ten mana slots, each with a list box and a percentage label under
 * it. The constructor builds the controls from a table of positions. The counting is left to
 * FormActivate, which hands the deck, the layout function and both control arrays to the base
 * class, so opening the window only means bringing it to the front. Closing it lets the Deck
 * Creator take back its on-top state.
 */
#include "ui/analysis/mana.h"

#include <QCloseEvent>
#include <QFrame>

#include "platform/text/translated_text.h"
#include "platform/widgets/look.h"
#include "ui/deck/deck.h"
#include "ui/forms.h"

namespace tessar {

namespace {

struct SlotPlace {
    QPoint captionAt;
    QPoint listAt;
    const char* labelName;  // the percentage label's text until the first layout writes it
    QPoint labelAt;
};

// lb1 ... lb7, lb8, lbX, lland with their captions and percentage labels.
constexpr std::array<SlotPlace, kManaLists> kPlaces{{
    {{48, 8}, {8, 24}, "Label11", {56, 128}},
    {{168, 8}, {128, 24}, "Label12", {176, 128}},
    {{288, 8}, {248, 24}, "Label13", {296, 128}},
    {{408, 8}, {368, 24}, "Label14", {416, 128}},
    {{528, 8}, {488, 24}, "Label15", {536, 128}},
    {{48, 160}, {8, 176}, "Label16", {56, 280}},
    {{176, 160}, {128, 176}, "Label17", {176, 280}},
    {{408, 160}, {368, 176}, "Label1m", {416, 280}},
    {{528, 160}, {488, 176}, "Label1x", {536, 280}},
    {{288, 160}, {248, 176}, "Label1L", {288, 280}},
}};

}  // namespace

Tmanaf::Tmanaf(const Forms& forms, Dialogs& dialogs)
    : AnalysisWindow(forms, dialogs, tr("Mana slots"), QSize(617, 375)) {
    auto* frame = new QFrame(this);
    frame->setGeometry(0, 0, 617, 305);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    makeBevel(QRect(8, 152, 601, 2), this);
    // Entry i of kPlaces, kManaCaptions, m_lists and m_percentages is one and the same slot, so a
    // change of order in one has to be made in the others.
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        const SlotPlace& place = kPlaces[i];
        QLabel* caption = makeLabel(translatedText(kManaCaptions[i]), place.captionAt);
        m_lists[i] = makeListBox(place.listAt, ListBevel::Flat, caption);
        // Until the first count a percentage label shows its own name.
        const QString name = QLatin1String(place.labelName);
        m_percentages[i] = makeLabel(name, place.labelAt);
        m_percentages[i]->setObjectName(name);
    }
    m_flatButton1 = makeOkPanel(QPoint(256, 320));
}

void Tmanaf::showLayingOut() {
    bringToFront(m_forms.userf);
}

void Tmanaf::FormActivate() {
    countAndShow(m_forms.userf->deck(), layOutMana, {m_lists.begin(), m_lists.end()},
                 {m_percentages.begin(), m_percentages.end()});
}

// By now DeckOnTop holds the user's choice again, because bmanaClick wrote it back after unticking
// the box.
void Tmanaf::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    m_forms.userf->restoreOnTop();
}

}  // namespace tessar
