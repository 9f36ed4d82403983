/*
 * Shows card names in a list without building an item per row. The model holds two shared
 * pointers, and a row is looked up in two steps: the row gives a position, the position gives a
 * card. Text is converted only when the view asks for a row. The list box sends questions about
 * content to the model and questions about the choice to the selection model.
 */
#include "platform/widgets/list_box.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QPalette>

#include "platform/text/text_codec.h"

namespace tessar {

// The names of the cards at some positions of a list, one row per position.
class ChosenNamesModel : public QAbstractListModel {
public:
    explicit ChosenNamesModel(QObject* parent) : QAbstractListModel(parent) {}

    void setRows(std::shared_ptr<const CardList> cards,
                 std::shared_ptr<const std::vector<std::size_t>> positions) {
        beginResetModel();
        m_cards = std::move(cards);
        m_positions = std::move(positions);
        endResetModel();
    }
    // The card at the row; throws ListIndexError when there is none.
    const Card& cardAt(int row) const {
        // The check has to come first, because operator[] on the positions checks nothing.
        if (row < 0 || row >= rowCount()) throw ListIndexError(static_cast<std::size_t>(row));
        // With positions {4, 9}, row 1 is the card at position 9 of the list.
        return m_cards->at((*m_positions)[static_cast<std::size_t>(row)]);
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // Before the first setRows there are no positions, and the list is empty. Rows have no
        // children, so a valid parent has no rows either.
        return parent.isValid() || !m_positions ? 0 : static_cast<int>(m_positions->size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        return toDisplayLine(cardAt(index.row()).name());
    }

private:
    std::shared_ptr<const CardList> m_cards;
    std::shared_ptr<const std::vector<std::size_t>> m_positions;
};

ListBox::ListBox(const QRect& place, ListBevel bevel, QWidget* parent)
    : UniformListView(kItemHeight, parent), m_model(new ChosenNamesModel(this)) {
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
            // A plain frame is drawn in the WindowText colour, so the grey goes there. The palette
            // must be set again, since the widget took a copy above.
            colours.setColor(QPalette::WindowText, QColor(128, 128, 128));
            setPalette(colours);
            break;
        case ListBevel::TileRaised:
            setFrameStyle(QFrame::Panel | QFrame::Raised);
            setLineWidth(2);
            break;
    }
}

void ListBox::setRows(std::shared_ptr<const CardList> cards,
                      std::shared_ptr<const std::vector<std::size_t>> positions) {
    m_model->setRows(std::move(cards), std::move(positions));
}

void ListBox::clearChoice() {
    // Unlike clearSelection(), this drops the current row as well as the selected one.
    selectionModel()->clear();
    scrollToTop();
}

// A row out of range throws ListIndexError here, whereas selectRow() takes it as "nothing".
std::string_view ListBox::nameAt(int row) const {
    return m_model->cardAt(row).name();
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
    // The selection is asked, not the current index, which survives selectRow(-1).
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.front().row();
}

}  // namespace tessar
