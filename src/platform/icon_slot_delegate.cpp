#include "platform/icon_slot_delegate.h"

#include <QApplication>

namespace tessar {
namespace {

// The start of `text` that is more than twice `width` wide, or the whole text when no start
// is. Cut at the right edge of a cell of that width, both show the same characters.
QString headBeyond(const QString& text, const QFontMetrics& metrics, int width) {
    for (qsizetype length = 32; length < text.size(); length *= 2) {
        QString head = text.first(length);
        if (metrics.horizontalAdvance(head) > 2 * width) return head;
    }
    return text;
}

}  // namespace

void IconSlotDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The style lays out the whole text of a cell only to cut it at the cell's edge, and card
    // texts run to hundreds of characters: on one line cut at the right, the head will do.
    if (cell.textElideMode == Qt::ElideRight && cell.direction == Qt::LeftToRight &&
        !cell.features.testFlag(QStyleOptionViewItem::WrapText) &&
        !cell.text.contains(QChar::LineSeparator))
        cell.text = headBeyond(cell.text, cell.fontMetrics, cell.rect.width());
    const QWidget* widget = cell.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

}  // namespace tessar
