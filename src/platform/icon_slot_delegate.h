#pragma once
// Keeps the icon's place in column 0 also for rows without an icon, so that every name starts
// at the same place, as in a list view with state images.

#include <QStyledItemDelegate>

namespace tessar {

class IconSlotDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 0) option->features |= QStyleOptionViewItem::HasDecoration;
    }
};

}  // namespace tessar
