/*
 * Builds a panel of captioned value labels with a name search beside them, and fills the labels
 * from a card. The positions in kRows are also those in m_values and, less one, the card's field
 * numbers after the name. showCard writes the rows first, then places the edition icon and the
 * mana symbols by the widths those labels have taken. It only adds symbols, so removeManaSymbols
 * has to run before another card is shown.
 */
#include "ui/main/details_panel.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QScrollBar>
#include <array>

#include "core/catalogue/mana_cost.h"
#include "core/main/rarity.h"
#include "platform/paint/artwork.h"
#include "platform/paint/edition_icon_list.h"
#include "platform/text/text_codec.h"
#include "platform/widgets/focus_mark.h"
#include "platform/widgets/look.h"
#include "platform/widgets/name_list_model.h"
#include "platform/widgets/plain_label.h"
#include "platform/widgets/radio_group.h"

namespace tessar {

namespace {

// One row of the panel: its caption as untranslated source text, which buildRows passes through
// tr(), its top in pixels and its two colours.
struct RowSpec {
    const char* caption;
    int y;
    QColor captionColour;
    QColor valueColour;
};

const QColor kWhite = Qt::white;
const QColor kBlue{0, 0, 255};
const QColor kAqua{0, 255, 255};
const QColor kLime{0, 255, 0};
const QColor kNavy{0, 0, 128};

const std::array<RowSpec, 11> kRows{{
    {QT_TRANSLATE_NOOP("tessar::DetailsPanel", "Card Name:"), 8, Qt::black, Qt::black},
    {QT_TRANSLATE_NOOP("tessar::DetailsPanel", "Card Color:"), 24, kWhite, kWhite},
    {QT_TRANSLATE_NOOP("tessar::DetailsPanel", "Mana Cost:"), 40, kWhite, kWhite},
    {QT_TRANSLATE_NOOP("tessar::DetailsPanel", "Type & Class:"), 56, kWhite, kWhite},
    {QT_TRANSLATE_NOOP("tessar::DetailsPanel", "Pow/Tough:"), 72, kBlue, kBlue},
    {QT_TRANSLATE_NOOP("tessar::DetailsPanel", "Card Text:"), 88, kAqua, kAqua},
    {QT_TRANSLATE_NOOP("tessar::DetailsPanel", "Flavor Text:"), 168, kLime, kLime},
    {QT_TRANSLATE_NOOP("tessar::DetailsPanel", "Artist:"), 224, kWhite, kWhite},
    {QT_TRANSLATE_NOOP("tessar::DetailsPanel", "Rarity:"), 240, kWhite, kWhite},
    {QT_TRANSLATE_NOOP("tessar::DetailsPanel", "Card #:"), 256, kWhite, kWhite},
    {QT_TRANSLATE_NOOP("tessar::DetailsPanel", "Edition:"), 272, kWhite, kWhite},
}};

// Positions in kRows; they have to move with their rows when one is inserted or reordered.
constexpr std::size_t kManaRow = 2;
constexpr std::size_t kCardTextRow = 5;
constexpr std::size_t kRarityRow = 8;
constexpr std::size_t kEditionRow = 10;
constexpr int kValueX = 80;
constexpr int kManaSymbolSize = 12;

}  // namespace

DetailsPanel::DetailsPanel(QWidget* parent) : QWidget(parent) {
    setPanelColours(this, kBluePanelColour);
    // Made once and kept, as each card shown reuses them; showManaSymbols picks one by its slot's
    // symbol number.
    for (std::size_t i = 0; i < m_symbolPictures.size(); ++i)
        m_symbolPictures[i] = manaSymbol(static_cast<int>(i));
    buildRows();
    buildSearch();
}

void DetailsPanel::buildRows() {
    std::vector<QLabel*> captions;
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        const RowSpec& spec = kRows[row];
        auto* caption = new PlainLabel(tr(spec.caption), this);
        caption->move(8, spec.y);
        setTextColour(caption, spec.captionColour);
        fitLabelToText(caption);

        // The card text's label starts without a parent because the scroll box takes ownership of
        // it below.
        auto* value = new PlainLabel(row == kCardTextRow ? nullptr : this);
        setTextColour(value, spec.valueColour);
        value->move(kValueX, spec.y);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        fitLabelToText(value);
        m_values.push_back(value);
        captions.push_back(caption);
    }

    // The card text scrolls inside a box of its own, so a long text never moves the rows below.
    m_scrollBox1 = new QScrollArea(this);
    m_scrollBox1->setGeometry(kValueX, kRows[kCardTextRow].y, 321, 81);
    m_scrollBox1->setFrameShape(QFrame::NoFrame);
    // A Tab stop, so the keys scroll a long text: without a frame, its focus needs a mark.
    markFocus(m_scrollBox1);
    // The label keeps the size fitLabelToText gives it, and the box scrolls when that is larger
    // than its view.
    m_scrollBox1->setWidgetResizable(false);
    m_scrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollBox1->viewport()->setAutoFillBackground(false);
    m_scrollBox1->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; }"
                       "QScrollBar:vertical { width: 10px; background: rgb(128, 128, 255); }"
                       "QScrollBar:horizontal { height: 10px; }"));
    m_values[kCardTextRow]->move(0, 0);
    m_scrollBox1->setWidget(m_values[kCardTextRow]);
    // This has to follow setWidget, which turns the label's background filling on; before it, the
    // call would have no effect and the panel's colour wouldn't show through.
    m_values[kCardTextRow]->setAutoFillBackground(false);
    // A screen reader names each value by its caption; the card text by its scrolling box.
    for (std::size_t row = 0; row < kRows.size(); ++row)
        tieCaption(captions[row],
                   row == kCardTextRow ? static_cast<QWidget*>(m_scrollBox1) : m_values[row]);

    m_edimg = new PlainLabel(this);
    // Only a starting place: showEditionIcon moves the picture to the end of the edition's text.
    m_edimg->setGeometry(kValueX, kRows[kEditionRow].y, 16, 16);
}

void DetailsPanel::buildSearch() {
    auto* frame = new QFrame(this);
    frame->setGeometry(328, 1, 185, 81);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);

    auto* caption = new PlainLabel(tr("Search:"), this);
    caption->move(336, 8);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    setTextColour(caption, kNavy);
    fitLabelToText(caption);

    m_edit1 = new QLineEdit(this);
    tieCaption(caption, m_edit1);
    m_edit1->setGeometry(384, 4, 121, 21);
    setWhiteEditPalette(m_edit1);

    m_rg1 = new RadioGroup(tr(" Search options "),
                           {tr("Name begins with the text"), tr("Text is in the name")}, this);
    m_rg1->setGeometry(336, 26, 169, 47);
    setTextColour(m_rg1, kNavy);
    m_rg1->setItemIndex(0);

    m_lbdModel = new NameListModel(this);
    // Hundreds of thousands of matches cost no layout: only the rows in sight are painted.
    m_lbd = new UniformListView(13, this);
    m_lbd->setModel(m_lbdModel);
    m_lbd->setAccessibleName(tr("Matching names"));
    m_lbd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette listPalette = m_lbd->palette();
    listPalette.setColor(QPalette::Base, listPalette.color(QPalette::ToolTipBase));
    listPalette.setColor(QPalette::Text, Qt::black);
    m_lbd->setPalette(listPalette);
    // Height zero is the closed state; the list opens when it is given a height, and eventFilter
    // then lets it take the focus.
    m_lbd->setGeometry(384, 23, 121, 0);
    m_lbd->setFocusPolicy(Qt::NoFocus);
    m_lbd->installEventFilter(this);
    // The open list reaches down over the search options, which start at 26, so it must lie above
    // them.
    m_lbd->raise();
}

bool DetailsPanel::eventFilter(QObject* watched, QEvent* event) {
    // The widget already has its new height when the resize event arrives, so height() tells
    // whether the list has just opened or closed.
    if (watched == m_lbd && event->type() == QEvent::Resize)
        m_lbd->setFocusPolicy(m_lbd->height() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    return QWidget::eventFilter(watched, event);
}

void DetailsPanel::setValue(std::size_t row, std::string_view text) {
    QLabel* label = m_values[row];
    label->setText(toDisplay(text));
    // The label's width must match its text before showCard goes on, as the icon and the symbols
    // are placed by it.
    fitLabelToText(label);
}

void DetailsPanel::removeManaSymbols() {
    // The labels are deleted at once, so pointers taken earlier from manaSymbols() are no longer
    // valid.
    for (QLabel* symbol : m_manaSymbols) delete symbol;
    m_manaSymbols.clear();
}

void DetailsPanel::showCard(const Card& card, const EditionIconList& icons) {
    setValue(0, card.name());
    for (std::size_t row = 1; row < kRows.size(); ++row) {
        // The name isn't among the numbered fields, so each row reads the field one below it: the
        // rarity row, 8, reads field 7.
        const std::string_view value = card.field(row - 1);
        if (row == kRarityRow) {
            switch (RarityColor(value)) {
                case RarityColour::Black:
                    m_rarityColour = Qt::black;
                    break;
                case RarityColour::Silver:
                    m_rarityColour = QColor(192, 192, 192);
                    break;
                case RarityColour::Yellow:
                    m_rarityColour = QColor(255, 255, 0);
                    break;
                // Keeps the colour of the last card that set one, or white if none has yet.
                case RarityColour::Unchanged:
                    break;
            }
            setTextColour(m_values[row], m_rarityColour);
        }
        setValue(row, value);
    }
    // Both calls need the loop to be done: the icon stands beside the edition's text, and the mana
    // row, filled with the raw cost there, is rewritten around its symbols.
    showEditionIcon(card.editionIcon(), icons);
    showManaSymbols(card.field(kManaRow - 1));
}

void DetailsPanel::showEditionIcon(int editionIcon, const EditionIconList& icons) {
    const QLabel* led = m_values[kEditionRow];
    // Four pixels after the text: a label at 80 with a width of 50 puts the icon at 134.
    m_edimg->move(led->x() + led->width() + 4, kRows[kEditionRow].y);
    QPixmap picture(16, 16);
    // White shows through an icon's transparent parts, and a null icon leaves a plain white square
    // rather than the last card's picture.
    picture.fill(Qt::white);
    const QPixmap icon = icons.icon(editionIcon);
    if (!icon.isNull()) {
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, icon);
    }
    m_edimg->setPixmap(picture);
}

void DetailsPanel::showManaSymbols(std::string_view cost) {
    QLabel* lmana = m_values[kManaRow];
    // The label keeps the plain digits and the symbols stand beside it: a screen reader reads
    // the whole cost.
    lmana->setAccessibleName(toDisplay(cost));
    // Returning only here lets an empty cost still replace the last card's accessible name.
    if (cost.empty()) return;
    const ManaSplit split = SplitManaCost(cost);
    for (std::size_t i = 0; i < split.manaSlots.size(); ++i) {
        const ManaSlot& slot = split.manaSlots[i];
        // Each symbol follows the text the label held when the symbol was made.
        setValue(kManaRow, slot.labelTextBefore);
        auto* symbol = new PlainLabel(this);
        symbol->setAttribute(Qt::WA_TranslucentBackground);
        // The width is read after the text for this slot is set, so it differs from slot to slot.
        symbol->setGeometry(manaSlotLeft(lmana->x(), lmana->width(), i), kRows[kManaRow].y,
                            kManaSymbolSize, kManaSymbolSize);
        // A negative symbol number has no picture; its label stays blank but still counts among
        // the symbols.
        if (slot.symbol >= 0) symbol->setPixmap(m_symbolPictures.at(slot.symbol));
        // A child made after its parent was shown stays hidden until it is shown itself.
        symbol->show();
        m_manaSymbols.push_back(symbol);
    }
    // The texts set in the loop served only for measuring; this is the one that stays.
    setValue(kManaRow, split.labelText);
}

}  // namespace tessar
