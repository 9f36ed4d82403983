#pragma once
// Keeps the icon's place in column 0 also for rows without an icon, so that every name starts
// at the same place, as in a list view with state images. Paints the common one-line cell
// itself, as the style would, and long texts from their head.

#include <QStyledItemDelegate>

namespace tessar {

class IconSlotDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 0) option->features |= QStyleOptionViewItem::HasDecoration;
    }
};

}  // namespace tessar
