/*
 * Deals a sample hand from the Deck Creator's deck and shows it as card pictures above two tables
 * of percentages. A deal copies the deck into m_deck and builds m_hand from its card count; the
 * hand holds positions in that copy, so the two must change together. After a deal or a mulligan
 * the tables are refilled before the faces, because fitHand measures the room they leave. A draw
 * rebuilds only the faces and the library count.
 */
#include "ui/hand/hand.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/hand/hand_odds.h"
#include "core/hand/shuffle.h"
#include "core/print/card_face.h"
#include "platform/paint/card_face_painter.h"
#include "platform/paint/program_font.h"
#include "platform/text/text_codec.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/flat_button.h"
#include "platform/widgets/look.h"
#include "platform/widgets/plain_label.h"
#include "platform/widgets/topmost.h"
#include "platform/widgets/window_placement.h"
#include "ui/deck/deck.h"
#include "ui/forms.h"

namespace tessar {

namespace {

constexpr int kGap = 8;          // between faces, and around the window's parts
constexpr int kNameHeight = 18;  // the name below each face
// Room the window manager's frame and the desktop's panels may take from the screen.
constexpr QSize kFrameAllowance{32, 64};

QString percent(const Chance& chance) {
    return QString::fromStdString(percentText(chance)) + u'%';
}

// A read-only table of one or two rows of percentages, as small as its texts.
QTableWidget* makeOddsTable(const QStringList& rows, QWidget* parent) {
    // The labels decide the number of rows. Columns start at none and come later, from fillRow or
    // from the caller.
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 0, parent);
    table->setVerticalHeaderLabels(rows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    // Without scroll bars a cell outside the table's fixed size has no bar to reach it by, so
    // fitTable has to run after the texts change.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

// Fills row `row` from column 0 with the texts, adding columns where it needs them.
void fillRow(QTableWidget* table, int row, const QStringList& texts) {
    // Columns are only ever added here; a caller whose new row may be shorter has to reset the
    // count first, as showLandOdds does.
    if (table->columnCount() < texts.size()) table->setColumnCount(static_cast<int>(texts.size()));
    for (int column = 0; column < texts.size(); ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        item->setTextAlignment(Qt::AlignCenter);
        // The table owns the item and deletes the one that was in the cell, so refilling a row
        // leaks nothing.
        table->setItem(row, column, item);
    }
}

// Sizes the table to all of its cells.
void fitTable(QTableWidget* table) {
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // The headers' size hints are used because the table may not have been laid out yet. With a
    // row header of 40, a frame of 1 and two columns of 30, the width is 40 + 2 + 60 = 102.
    int width = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth();
    for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
    table->setFixedSize(width, height);
}

// The card's printed face; a card too short to print shows the bare template.
QImage printedFace(const Card& card, bool manaSymbols) {
    try {
        return DrawCardFace(card, manaSymbols);
    } catch (const ListIndexError&) {
        return cardTemplate();
    }
}

}  // namespace

Thandf::Thandf(const Forms& forms, Dialogs& dialogs)
    // A dialog-type window, so that the window manager stacks it above the Deck Creator.
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      m_forms(forms),
      m_dialogs(dialogs) {
    setWindowTitle(tr("Sample hand"));
    setFont(programFont());

    m_phand = new QWidget(this);
    m_faces = new QGridLayout(m_phand);
    m_faces->setContentsMargins(0, 0, 0, 0);
    m_faces->setSpacing(kGap);

    // The empty rectangles are only placeholders: the layouts below place the panel and its
    // buttons.
    QWidget* panel = makePanel(QRect(), kBluePanelColour, this);
    m_bdraw = makeSilverButton(tr("Draw"), QRect(), panel);
    m_bnew = makeSilverButton(tr("New hand"), QRect(), panel);
    m_bmull = makeSilverButton(tr("Mulligan"), QRect(), panel);
    m_bok = makeSilverButton(tr("OK"), QRect(), panel);
    m_llibrary = new PlainLabel(panel);
    auto* buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(kGap, kGap, kGap, kGap);
    for (TFlatButton* button : {m_bdraw, m_bnew, m_bmull, m_bok}) {
        button->setFixedSize(81, 25);
        buttons->addWidget(button);
    }
    buttons->addSpacing(2 * kGap);
    buttons->addWidget(m_llibrary);
    buttons->addStretch();

    m_llands = new PlainLabel(this);
    m_glands = makeOddsTable({tr("Chance")}, this);
    tieCaption(m_llands, m_glands);
    m_lcard = new PlainLabel(this);
    m_gturns = makeOddsTable({tr("Going first"), tr("Going second")}, this);
    tieCaption(m_lcard, m_gturns);
    QStringList turns;
    // Turns count from 1 in the headings but from 0 in the chances, so the column headed 1 shows
    // element 0. The headings are set once, as showCardOdds replaces only the cells.
    for (std::size_t t = 1; t <= kOddsTurns; ++t) turns << QString::number(t);
    m_gturns->setColumnCount(static_cast<int>(kOddsTurns));
    m_gturns->setHorizontalHeaderLabels(turns);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->setSpacing(kGap);
    // The window always takes its layout's size hint and the user can't resize it. New faces or a
    // refitted table therefore resize it without further calls, and resizeEvent then keeps it on
    // the screen.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_phand);
    layout->addWidget(panel);
    layout->addWidget(m_llands);
    layout->addWidget(m_glands);
    layout->addWidget(m_lcard);
    layout->addWidget(m_gturns);

    connect(m_bdraw, &QAbstractButton::clicked, this, &Thandf::bdrawClick);
    connect(m_bnew, &QAbstractButton::clicked, this, &Thandf::bnewClick);
    connect(m_bmull, &QAbstractButton::clicked, this, &Thandf::bmullClick);
    connect(m_bok, &QAbstractButton::clicked, this, &Thandf::bokClick);
    // The Deck Creator must exist by now, or no connection is made. The signal may come before the
    // first deal, which is why showCardOdds checks m_hand.
    connect(m_forms.userf, &Tuserf::currentDeckCardChanged, this, &Thandf::showCardOdds);

    const std::pair<QObject*, const char*> names[] = {
        {m_phand, "phand"}, {m_bdraw, "bdraw"},       {m_bnew, "bnew"},     {m_bmull, "bmull"},
        {m_bok, "bok"},     {m_llibrary, "llibrary"}, {m_llands, "llands"}, {m_glands, "glands"},
        {m_lcard, "lcard"}, {m_gturns, "gturns"}};
    for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));
    // Polished now, the tables measure their texts as they will be shown, and the faces get
    // the room the tables really leave.
    ensurePolished();
}

void Thandf::showDealing() {
    if (!dealFromDeck()) return;
    // Read before the window is shown: a window that was already open stays where the user put it,
    // and only a newly opened one is centred.
    const bool wasVisible = isVisible();
    showAboveTopmost(this, m_forms.userf);
    // Only a shown window has its final size, so it is centred once shown.
    if (!wasVisible) centreOnScreen(this);
}

bool Thandf::dealFromDeck() {
    const CardList& deck = m_forms.userf->deck();
    // Checked before anything is overwritten, so a refused deal leaves the previous deck, hand and
    // tables as they were.
    if (deck.empty()) {
        m_dialogs.showMessage(tr("The deck is empty: add cards to it to deal a sample hand."),
                              m_forms.userf);
        return false;
    }
    m_deck = deck;
    // Replaces any earlier hand and takes a new seed for each deal. The count must be that of the
    // copy just made, since showHand looks up the hand's positions in m_deck.
    m_hand.emplace(m_deck.count(), randomSeed());
    // The tables first: the faces get the room they leave.
    showLandOdds();
    showCardOdds();
    showHand();
    return true;
}

void Thandf::bdrawClick() {
    // The tables are left alone: they are worked out from the size of the deal, not from the cards
    // drawn since. When draw() returns false there is nothing new to show.
    if (m_hand && m_hand->draw()) showHand();
}

void Thandf::bnewClick() {
    // The result needs no handling: on an empty deck the message has been shown and the old hand
    // stays.
    dealFromDeck();
}

void Thandf::bmullClick() {
    if (!m_hand) return;
    // The deal size changes, so both tables are worked out again. m_deck isn't copied anew, so
    // cards added to or removed from the Deck Creator since the deal don't count until a new hand
    // is dealt.
    m_hand->mulligan();
    showLandOdds();
    showCardOdds();
    showHand();
}

void Thandf::bokClick() {
    // Closing only hides the window, as it isn't set to be deleted on close; the deck and the hand
    // remain until the next deal.
    close();
}

void Thandf::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hand that grew by a draw still fits the screen (fitHand sees to that): keep it there.
    const QRect screen = this->screen()->availableGeometry();
    // The frame, not the bare window, is kept inside. On a screen from 0 to 1919, a frame 800 wide
    // at 1300 moves to 1919 - 800 = 1119. One 2000 wide would give -81, and the outer max puts it
    // at 0, so a frame too large keeps its left and top edges in sight.
    const QRect frame = frameGeometry();
    const QPoint inside(
        std::max(screen.left(), std::min(frame.left(), screen.right() - frame.width())),
        std::max(screen.top(), std::min(frame.top(), screen.bottom() - frame.height())));
    if (inside != frame.topLeft()) move(inside);
}

void Thandf::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget, unlike QDialog, doesn't close on Escape by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

HandLayout Thandf::fitHand(std::size_t cards) const {
    const QScreen* shown = screen() != nullptr ? screen() : m_forms.userf->screen();
    const QSize available = shown->availableGeometry().size() - kFrameAllowance;
    // The faces get what the buttons and the tables below them leave.
    const int below = layout()->sizeHint().height() - m_phand->sizeHint().height();
    // The whole layout's height less that of the faces' area is what everything else takes,
    // margins and spacing included. With 1000 available, a layout of 700 and faces of 400, the
    // rest takes 300 and the new faces get 700. This holds only once the tables have been fitted.
    return handLayout(cards, {available.width() - 2 * kGap, available.height() - below, kFaceWidth,
                              kFaceHeight, kNameHeight, kGap});
}

void Thandf::showHand() {
    // takeAt hands over just the layout item; its widget still belongs to m_phand and would stay
    // in sight, so both are deleted.
    while (QLayoutItem* item = m_faces->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto hand = m_hand->hand();
    const HandLayout fit = fitHand(hand.size());
    const QSize size(fit.faceWidth, fit.faceHeight);
    const bool manaSymbols = m_forms.userf->printsManaSymbols();
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const Card& card = m_deck.at(hand[i]);
        auto* face = new PlainLabel(m_phand);
        face->setObjectName(QStringLiteral("face"));
        QImage image = printedFace(card, manaSymbols);
        if (image.size() != size)
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        face->setPixmap(QPixmap::fromImage(image));
        face->setFixedSize(size);
        auto* name = new PlainLabel(toDisplayLine(card.name()), m_phand);
        name->setObjectName(QStringLiteral("name"));
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        name->setFixedSize(size.width(), kNameHeight);
        // The face is a picture without text, so a screen reader gets the card's name from here.
        face->setAccessibleName(name->text());
        // Each row of cards takes two grid rows, faces above names. With 4 columns the sixth card,
        // i = 5, has row 1 and column 1: its face goes to grid row 2 and its name to grid row 3.
        const int row = static_cast<int>(i / fit.columns);
        const int column = static_cast<int>(i % fit.columns);
        m_faces->addWidget(face, 2 * row, column);
        m_faces->addWidget(name, 2 * row + 1, column);
    }
    m_llibrary->setText(tr("Cards left in the library: %1").arg(m_hand->libraryCount()));
    fitLabelToText(m_llibrary);
    m_bdraw->setEnabled(m_hand->libraryCount() > 0);
}

void Thandf::showLandOdds() {
    const std::size_t size = m_hand->dealSize();
    const DeckOdds odds = deckOdds(m_deck, size);
    QStringList headers;
    QStringList texts;
    for (std::size_t k = 0; k < odds.lands.size(); ++k) {
        headers << QString::number(k);
        texts << percent(odds.lands[k]);
    }
    headers << tr("2 to 4");
    texts << percent(odds.twoToFourLands);
    // Drops the columns of the last deal, since fillRow never removes any and a smaller hand may
    // need fewer. The headings come after fillRow because labels are applied only to columns that
    // exist.
    m_glands->setColumnCount(0);
    fillRow(m_glands, 0, texts);
    m_glands->setHorizontalHeaderLabels(headers);
    fitTable(m_glands);
    m_llands->setText(tr("Lands in an opening hand of %1 cards:").arg(size));
    fitLabelToText(m_llands);
}

void Thandf::showCardOdds() {
    if (!m_hand) return;
    // The card is the Deck Creator's current one, but its copies are counted by name in the deck
    // as dealt, so later changes to the deck don't alter the count.
    const CardPtr card = m_forms.userf->currentDeckCard();
    if (!card) {
        m_lcard->setText(tr("Select a card in the Deck Creator to see its odds by turn."));
        // Empties the cells but keeps the turn headings and the columns, so the table stays in
        // place without figures.
        m_gturns->clearContents();
    } else {
        const std::size_t copies = copiesNamed(m_deck, card->name());
        m_lcard->setText(tr("%1, %2 of %3 cards: at least one copy by turn")
                             .arg(toDisplayLine(card->name()))
                             .arg(copies)
                             .arg(m_deck.count()));
        const TurnChances turns = turnChances(m_deck.count(), copies, m_hand->dealSize());
        QStringList first;
        QStringList second;
        for (std::size_t t = 0; t < kOddsTurns; ++t) {
            first << percent(turns.first[t]);
            second << percent(turns.second[t]);
        }
        fillRow(m_gturns, 0, first);
        fillRow(m_gturns, 1, second);
    }
    fitLabelToText(m_lcard);
    fitTable(m_gturns);
}

}  // namespace tessar
