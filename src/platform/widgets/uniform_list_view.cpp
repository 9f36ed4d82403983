/*
 * Turns row numbers into pixels and back by arithmetic on the fixed row height, keeping no
 * position per row. The vertical scroll bar's value is the number of the topmost row, the
 * horizontal one's a pixel offset. updateGeometries() sets their ranges from the row count and the
 * viewport; painting, hit testing, selecting and scrollTo() work from the bars' values, so the
 * ranges have to be refreshed when the model or the viewport changes size.
 */
#include "platform/widgets/uniform_list_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace tessar {

// The row height divides pixel positions throughout, so it must be greater than zero.
UniformListView::UniformListView(int rowHeight, QWidget* parent)
    : QListView(parent), m_rowHeight(rowHeight) {
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
}

int UniformListView::rowCount() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

// A viewport of 100 pixels with rows of 18 gives 5; the sixth, cut row is not counted. The floor
// of 1 keeps paging moving when the viewport is lower than a row.
int UniformListView::rowsInSight() const {
    return std::max(1, viewport()->height() / m_rowHeight);
}

int UniformListView::contentWidth() const {
    if (rowCount() == 0) return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex first = model()->index(0, 0, rootIndex());
    return itemDelegateForIndex(first)->sizeHint(option, first).width();
}

QRect UniformListView::rowRect(int row, int width) const {
    const int top = (row - verticalScrollBar()->value()) * m_rowHeight;
    return {-horizontalOffset(), top, width, m_rowHeight};
}

int UniformListView::rowWidth() const {
    return std::max(viewport()->width(), contentWidth());
}

QRect UniformListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0) return {};
    return rowRect(index.row(), rowWidth());
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    QScrollBar* bar = verticalScrollBar();
    const int row = index.row();
    const int inSight = rowsInSight();
    const int top = bar->value();
    switch (hint) {
        case PositionAtTop:
            bar->setValue(row);
            break;
        // Row 20 with 5 in sight gives 16, so rows 16 to 20 show. The scroll bar clamps a negative
        // result to its range.
        case PositionAtBottom:
            bar->setValue(row - inSight + 1);
            break;
        case PositionAtCenter:
            bar->setValue(row - inSight / 2);
            break;
        // A row cut off at the bottom edge counts as out of sight: with top 10 and 5 in sight, row
        // 15 scrolls to 11.
        case EnsureVisible:
            if (row < top)
                bar->setValue(row);
            else if (row >= top + inSight)
                bar->setValue(row - inSight + 1);
            break;
    }
}

QModelIndex UniformListView::indexAt(const QPoint& point) const {
    // Division rounds towards zero, so a y of -5 would otherwise hit the top row.
    if (point.y() < 0 || model() == nullptr) return {};
    const int row = verticalScrollBar()->value() + point.y() / m_rowHeight;
    if (row >= rowCount() || point.x() + horizontalOffset() >= rowWidth()) return {};
    return model()->index(row, 0, rootIndex());
}

void UniformListView::reset() {
    QListView::reset();
    updateGeometries();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void UniformListView::doItemsLayout() {
    // Steps over QListView, whose version would place the items itself; the base one refreshes the
    // scroll bars through updateGeometries().
    QAbstractItemView::doItemsLayout();
}

QModelIndex UniformListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int rows = rowCount();
    if (rows == 0) return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return model()->index(0, 0, rootIndex());
    // May leave the valid range in the switch; the clamp at the end brings it back, so page up
    // from row 2 with 5 in sight gives -3 and then 0.
    int row = current.row();
    switch (cursorAction) {
        case MoveUp:
        case MovePrevious:
            --row;
            break;
        case MoveDown:
        case MoveNext:
            ++row;
            break;
        case MovePageUp:
            row -= rowsInSight();
            break;
        case MovePageDown:
            row += rowsInSight();
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = rows - 1;
            break;
        case MoveLeft:
        case MoveRight:
            break;
    }
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

int UniformListView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int UniformListView::verticalOffset() const {
    return verticalScrollBar()->value() * m_rowHeight;
}

bool UniformListView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const int rows = rowCount();
    const QRect area = rect.normalized();
    if (rows == 0 || area.left() + horizontalOffset() >= rowWidth()) return;
    const int top = verticalScrollBar()->value();
    // A drag may reach above the viewport: with row 5 on top and height 18, an area top of -40
    // gives 5 - 2 = row 3.
    const int first = std::max(0, top + area.top() / m_rowHeight);
    const int last = std::min(rows - 1, top + area.bottom() / m_rowHeight);
    if (first > last) return;
    selectionModel()->select(
        QItemSelection(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex())),
        command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int width = rowWidth();
    const int top = verticalScrollBar()->value();
    // One past the whole rows, so that a row cut off at the bottom edge is included.
    const int bottom = top + rowsInSight();
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > 0) continue;
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first > last) continue;
        // Rows lie without gaps, so the first and last rectangles united cover those between.
        region += rowRect(first, width).united(rowRect(last, width));
    }
    return region;
}

void UniformListView::updateGeometries() {
    const int inSight = rowsInSight();
    QScrollBar* rows = verticalScrollBar();
    rows->setSingleStep(1);
    rows->setPageStep(inSight);
    // 100 rows with 5 in sight give 0 to 95, so the last position shows rows 95 to 99. Fewer rows
    // than fit leave nothing to scroll.
    rows->setRange(0, std::max(0, rowCount() - inSight));
    QScrollBar* columns = horizontalScrollBar();
    columns->setSingleStep(m_rowHeight);
    columns->setPageStep(viewport()->width());
    columns->setRange(0, std::max(0, contentWidth() - viewport()->width()));
    // The base class's version, not QListView's, which would set the ranges again from its own
    // layout.
    QAbstractItemView::updateGeometries();
}

void UniformListView::scrollContentsBy(int, int) {
    viewport()->update();
}

void UniformListView::paintEvent(QPaintEvent* event) {
    const int rows = rowCount();
    if (rows == 0) return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();
    const QStyle::State state = option.state;
    const QRect area = event->rect();
    const int width = rowWidth();
    const int top = verticalScrollBar()->value();
    // Only rows touching the area to repaint are drawn: from y 40 to 99 with height 18 and row 5
    // on top, rows 7 to 10.
    const int first = top + std::max(0, area.top()) / m_rowHeight;
    const int last = std::min(rows - 1, top + area.bottom() / m_rowHeight);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = rowRect(row, width);
        // Starts afresh for each row, or the selected and focus flags of one row would carry over
        // to the next.
        option.state = state;
        if (selectionModel() != nullptr && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focused && index == current) option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

}  // namespace tessar
