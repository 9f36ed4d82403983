/*
 * Looks card names up on demand instead of storing them: a row picks an entry of m_positions,
 * which picks the card. With positions {4, 9}, row 1 shows card 9.
 */
#include "platform/names_model.h"

#include "platform/text_codec.h"

namespace tessar {

NamesModel::NamesModel(QObject* parent) : QAbstractListModel(parent) {}

void NamesModel::setRows(std::shared_ptr<const CardList> cards,
                         std::vector<std::size_t> positions) {
    // List and positions change together inside the reset, because the positions only make sense
    // for their own list.
    beginResetModel();
    m_cards = std::move(cards);
    m_positions = std::move(positions);
    endResetModel();
}

std::string_view NamesModel::nameAt(int row) const {
    return m_cards->at(m_positions.at(static_cast<std::size_t>(row))).name();
}

int NamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_positions.size());
}

QVariant NamesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    return toDisplayLine(nameAt(index.row()));
}

}  // namespace tessar
