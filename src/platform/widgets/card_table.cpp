/*
 * Sets up a read-only table view and turns its mouse and key events into signals. The press and
 * key handlers let QTableView act first, so a slot that asks for focusedRow() gets the row after
 * the move. A right click's menu goes through focusRow(), which sets the current row and the
 * selection together.
 */
#include "platform/widgets/card_table.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/catalogue/card_field.h"
#include "platform/widgets/icon_slot_delegate.h"

namespace tessar {

CardTable::CardTable(QWidget* parent) : QTableView(parent) {
    setShowGrid(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setSortingEnabled(false);
    setIconSize(QSize(16, 16));
    // The view does not take ownership of a delegate; the parent given here deletes it.
    setItemDelegate(new IconSlotDelegate(this));
    setHorizontalScrollMode(ScrollPerPixel);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    // The style's own minimum may be taller than kRowHeight, so it is set along with the default.
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView* columns = horizontalHeader();
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // White cells, black text, and the selection looks the same with or without the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

void CardTable::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    // The widths follow the base call because the header has no sections to size until a model is
    // attached.
    for (std::size_t column = 0; column < kColumnCount; ++column)
        setColumnWidth(static_cast<int>(column), kColumns[column].width);
}

int CardTable::focusedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CardTable::focusRow(int row) {
    // A valid index implies a model, and with it the selection model used below. Passing on the -1
    // of focusedRow() therefore does nothing.
    const QModelIndex index = model() != nullptr ? model()->index(row, 0) : QModelIndex();
    if (!index.isValid()) return;
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index, EnsureVisible);
}

void CardTable::focusInEvent(QFocusEvent* event) {
    // Read before the base call, after which a current row would no longer tell whether the user
    // had picked it.
    const bool hadCurrent = currentIndex().isValid();
    // The view gives the first row the focus mark when it takes the focus without one.
    QTableView::focusInEvent(event);
    if (!hadCurrent) selectionModel()->clearCurrentIndex();
}

void CardTable::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) emit clickedRow();
}

void CardTable::keyPressEvent(QKeyEvent* event) {
    QTableView::keyPressEvent(event);
    // Arrow, function and modifier keys carry no text and stay silent; Return carries a control
    // character and counts.
    if (!event->text().isEmpty()) emit keyTyped();
}

void CardTable::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    // A held key repeats its press, not its release.
    if (!event->isAutoRepeat()) emit keyReleased(event->key());
}

void CardTable::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        const int row = rowAt(event->pos().y());
        // Below the last row rowAt() gives -1 and the current row stays. A menu opened by the
        // keyboard also keeps it, and the signal goes out in either case.
        if (row >= 0) focusRow(row);
    }
    emit contextMenuRequested(event->globalPos());
}

}  // namespace tessar
