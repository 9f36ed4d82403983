#include "platform/widgets/icon_slot_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QtMath>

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

// Whether the style paints this cell as its common item view code does, and the cell is one
// that paintPlainCell() draws the same: one left-to-right line, cut at the right, no check box,
// no focus frame, no editor, the icon (if any) at the left.
bool isPlainCell(const QStyleOptionViewItem& cell, const QStyle& style, const QPainter& painter) {
    constexpr auto kUnplain =
        QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::WrapText;
    const QString name = style.name();
    if ((name != u"fusion" && name != u"windows") || style.inherits("QStyleSheetStyle"))
        return false;
    if (cell.features.testAnyFlags(kUnplain) || (cell.state & QStyle::State_HasFocus) ||
        (cell.state & QStyle::State_Editing) || cell.textElideMode != Qt::ElideRight ||
        cell.direction != Qt::LeftToRight || painter.layoutDirection() != Qt::LeftToRight ||
        cell.displayAlignment != (Qt::AlignLeft | Qt::AlignVCenter) ||
        cell.decorationPosition != QStyleOptionViewItem::Left)
        return false;
    // Breaks, tabs and other controls, which a laid out line treats apart.
    for (const QChar c : cell.text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

// Paints a plain cell as the style's item view code does, without laying its text out: the
// panel, the icon centred in its slot, and the text on one line cut with "…" at the right,
// vertically centred with the line's own height.
void paintPlainCell(QPainter* painter, const QStyleOptionViewItem& cell, const QStyle& style) {
    const QWidget* widget = cell.widget;
    painter->save();
    painter->setClipRect(cell.rect, Qt::IntersectClip);
    style.drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);

    const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, &cell, widget) + 1;
    QRect textArea = cell.rect;
    if (cell.features.testFlag(QStyleOptionViewItem::HasDecoration)) {
        const QRect slot(cell.rect.topLeft(),
                         QSize(cell.decorationSize.width() + 2 * margin, cell.rect.height()));
        const QIcon::Mode mode = !(cell.state & QStyle::State_Enabled)   ? QIcon::Disabled
                                 : (cell.state & QStyle::State_Selected) ? QIcon::Selected
                                                                         : QIcon::Normal;
        const QIcon::State state = (cell.state & QStyle::State_Open) ? QIcon::On : QIcon::Off;
        cell.icon.paint(painter,
                        QStyle::alignedRect(Qt::LeftToRight, cell.decorationAlignment,
                                            cell.decorationSize, slot),
                        cell.decorationAlignment, mode, state);
        textArea.setLeft(slot.right() + 1);
    }

    if (!cell.text.isEmpty()) {
        QPalette::ColorGroup group =
            (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(cell.palette.color(group, (cell.state & QStyle::State_Selected)
                                                      ? QPalette::HighlightedText
                                                      : QPalette::Text));
        painter->setFont(cell.font);
        textArea.adjust(margin, 0, -margin, 0);
        const QFontMetricsF metrics(cell.font);
        const int lineHeight = qCeil(metrics.ascent() + metrics.descent());
        const int top = textArea.top() + (textArea.height() - lineHeight) / 2;
        painter->drawText(QPointF(textArea.left(), top + metrics.ascent()),
                          cell.fontMetrics.elidedText(cell.text, Qt::ElideRight, textArea.width()));
    }
    painter->restore();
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
    if (isPlainCell(cell, *style, *painter))
        paintPlainCell(painter, cell, *style);
    else
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

}  // namespace tessar
