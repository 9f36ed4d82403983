#pragma once
// The drop list of the name search: one row per card, showing the card's name.

#include <QAbstractListModel>
#include <vector>

#include "core/catalogue/card.h"

namespace tessar {

class NameListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit NameListModel(QObject* parent = nullptr);

    // Replaces all rows in one reset.
    void setCards(std::vector<CardPtr> cards);
    const std::vector<CardPtr>& cards() const { return m_cards; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<CardPtr> m_cards;
};

}  // namespace tessar
