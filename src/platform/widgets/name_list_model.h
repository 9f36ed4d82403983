#pragma once
// A list of card names, one row per card: the search's drop list and the analysis list boxes.
// A list of 100,000 names is one reset, not one item per name.

#include <QAbstractListModel>

#include "core/catalogue/card.h"

namespace tessar {

class NameListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit NameListModel(QObject* parent = nullptr);

    // Replaces all rows in one reset.
    void setCards(CardList cards);
    const CardList& cards() const { return m_cards; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    CardList m_cards;
};

}  // namespace tessar
