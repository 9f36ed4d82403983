#pragma once
// The rows of an analysis list box: the names of chosen cards of a card list, one per row. The
// model holds their positions and the list, so a list of 100,000 names is one reset, not one
// item per name.

#include <QAbstractListModel>
#include <memory>
#include <vector>

#include "core/catalogue/card.h"

namespace tessar {

class NamesModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit NamesModel(QObject* parent = nullptr);

    // Replaces all rows in one reset: row i shows the name of `cards` at positions[i].
    void setRows(std::shared_ptr<const CardList> cards, std::vector<std::size_t> positions);
    std::string_view nameAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const CardList> m_cards;
    std::vector<std::size_t> m_positions;
};

}  // namespace tessar
