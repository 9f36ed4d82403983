#pragma once
// The drop list of the name search: one row per card, showing the card's name.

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
