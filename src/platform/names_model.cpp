#include "platform/names_model.h"

#include "platform/text_codec.h"

namespace tessar {

NamesModel::NamesModel(QObject* parent) : QAbstractListModel(parent) {}

void NamesModel::setNames(NameList names) {
    beginResetModel();
    m_names = std::move(names);
    endResetModel();
}

int NamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant NamesModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    return toDisplayLine(m_names[static_cast<std::size_t>(index.row())]);
}

}  // namespace tessar
