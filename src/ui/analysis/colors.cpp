/*
 * Sorts the deck by colour once per opening and ties the resulting lists together. The first
 * activation starts the sort through the base class; a pick in the multicolour list then selects
 * the card's rows in the single-colour lists and leaves lines for paintEvent() to draw. Hiding the
 * window clears the lines and allows the next sort.
 */
#include "ui/analysis/colors.h"

#include <QPainter>

#include "platform/text/translated_text.h"
#include "platform/widgets/look.h"
#include "ui/deck/deck.h"
#include "ui/forms.h"
#include "ui/shared_state.h"

namespace tessar {

namespace {

struct ColourPlace {
    QPoint captionAt;
    QPoint listAt;
    QPoint countAt;
};

// lred, lblack, lwhite, lblue, lgreen, lmulti with their captions and count labels.
constexpr std::array<ColourPlace, kColourCount + 1> kPlaces{{
    {{56, 8}, {8, 24}, {48, 128}},
    {{168, 8}, {128, 24}, {168, 128}},
    {{288, 8}, {248, 24}, {288, 128}},
    {{412, 8}, {368, 24}, {408, 128}},
    {{532, 8}, {488, 24}, {536, 128}},
    {{284, 192}, {248, 208}, {288, 312}},
}};

}  // namespace

Tcolorform::Tcolorform(const Forms& forms, Dialogs& dialogs)
    : AnalysisWindow(forms, dialogs, tr("Deck colors"), QSize(618, 400)) {
    setWindowModality(Qt::ApplicationModal);
    // One index serves caption, list box and count label, and fill() pairs the pass's lists with
    // them in the same order.
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        const ColourPlace& place = kPlaces[i];
        QLabel* caption = makeLabel(translatedText(kColourCaptions[i]), place.captionAt);
        m_lists[i] = makeListBox(place.listAt, ListBevel::TileRaised, caption);
        m_counts[i] = makeLabel(QString(), place.countAt);
    }
    for (int i = 0; i < static_cast<int>(kColourCount); ++i)
        makeBevel(QRect(16 + 120 * i, 144, 105, 2), this);
    makeBevel(QRect(8, 336, 601, 2), this);
    m_flatButton1 = makeOkPanel(QPoint(256, 352));

    ListBox* multi = lmulti();
    // The click catches a pick of the row that is current already, the change of current row a
    // move by keyboard.
    connect(multi, &ListBox::clicked, this, &Tcolorform::lmultiClick);
    connect(multi->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Tcolorform::lmultiClick);
}

void Tcolorform::showModal() {
    bringToFront(m_forms.userf);
}

void Tcolorform::FormActivate() {
    // The deck cannot change while this modal window is open: one sort per opening, so that
    // coming back from another program keeps the picked card.
    if (m_sortedSinceShown) return;
    m_sortedSinceShown = true;
    // Emptied here, since a finished count only writes the labels it has a text for.
    for (QLabel* count : m_counts) count->clear();
    countAndShow(m_forms.userf->deck(), sortByColour, {m_lists.begin(), m_lists.end()},
                 {m_counts.begin(), m_counts.end()});
}

void Tcolorform::lmultiClick() {
    const int row = lmulti()->currentIndex().row();
    const CountedList* sorted = shownCount();
    // No row is current in an emptied list, and no count is shown while one is under way.
    if (row < 0 || sorted == nullptr) return;
    const std::string name(lmulti()->nameAt(row));
    // The old pick goes before the new one is looked up, so a failure leaves neither its rows nor
    // its lines behind.
    for (std::size_t i = 0; i < kColourCount; ++i) m_lists[i]->selectRow(-1);
    m_pickLines.clear();
    update();
    try {
        const MulticolourPick pick = pickMulticolour(name, sorted->pass, *sorted->cards);
        for (std::size_t i = 0; i < kColourCount; ++i)
            if (pick.rows[i]) m_lists[i]->selectRow(static_cast<int>(*pick.rows[i]));
        m_pickLines = pick.lines;
    } catch (const std::exception& e) {
        reportError(errorText(e));
    }
}

void Tcolorform::paintEvent(QPaintEvent* event) {
    AnalysisWindow::paintEvent(event);
    if (m_pickLines.empty()) return;
    QPainter painter(this);
    // The lines fan out from one point to a common height. They are painted on the window itself,
    // so the list boxes cover them where they cross.
    const QPoint start(kPickLineStart.x, kPickLineStart.y);
    for (const PickLine& line : m_pickLines) {
        const Rgb& c = line.colour;
        painter.setPen(QPen(QColor(c.red, c.green, c.blue), kPickLineWidth));
        painter.drawLine(start, QPoint(line.endX, kPickLineEndY));
    }
}

void Tcolorform::hideEvent(QHideEvent* event) {
    m_pickLines.clear();
    m_sortedSinceShown = false;
    AnalysisWindow::hideEvent(event);
}

}  // namespace tessar
