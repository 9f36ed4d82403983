#pragma once
// The rows of an analysis list box: one name per row, held by the model itself so that a list
// of 100,000 names is one reset, not one item per name.

#include <QAbstractListModel>

#include "core/analysis/name_list.h"

namespace tessar {

class NamesModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit NamesModel(QObject* parent = nullptr);

    // Replaces all rows in one reset.
    void setNames(NameList names);
    const NameList& names() const { return m_names; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    NameList m_names;
};

}  // namespace tessar
