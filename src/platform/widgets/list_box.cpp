#include "platform/widgets/list_box.h"

#include <QItemSelectionModel>
#include <QPalette>

#include "platform/widgets/name_list_model.h"

namespace tessar {

ListBox::ListBox(const QRect& place, ListBevel bevel, QWidget* parent)
    : UniformListView(kItemHeight, parent), m_model(new NameListModel(this)) {
    setGeometry(place);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    switch (bevel) {
        case ListBevel::Soft:
            setFrameStyle(QFrame::Panel | QFrame::Sunken);
            setLineWidth(1);
            break;
        case ListBevel::Flat:
            setFrameStyle(QFrame::Box | QFrame::Plain);
            setLineWidth(1);
            colours.setColor(QPalette::WindowText, QColor(128, 128, 128));
            setPalette(colours);
            break;
        case ListBevel::TileRaised:
            setFrameStyle(QFrame::Panel | QFrame::Raised);
            setLineWidth(2);
            break;
    }
}

void ListBox::setRows(CardList cards) {
    m_model->setCards(std::move(cards));
}

void ListBox::clearChoice() {
    selectionModel()->clear();
    scrollToTop();
}

std::string_view ListBox::nameAt(int row) const {
    return m_model->cards().at(static_cast<std::size_t>(row)).name();
}

int ListBox::count() const {
    return m_model->rowCount();
}

void ListBox::selectRow(int row) {
    if (row < 0 || row >= count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

int ListBox::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.front().row();
}

}  // namespace tessar
