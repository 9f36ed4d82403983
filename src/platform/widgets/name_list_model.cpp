/*
 * Serves card names to a view straight from its own card list, converting a name only when its row
 * is asked for.
 */
#include "platform/widgets/name_list_model.h"

#include "platform/text/text_codec.h"

namespace tessar {

NameListModel::NameListModel(QObject* parent) : QAbstractListModel(parent) {}

void NameListModel::setCards(CardList cards) {
    // The swap stands between begin and end so that views drop their indexes into the old rows.
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

int NameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_cards.count());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    return toDisplayLine(m_cards.at(static_cast<std::size_t>(index.row())).name());
}

}  // namespace tessar
