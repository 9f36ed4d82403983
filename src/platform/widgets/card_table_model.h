#pragma once
// A card list as the eleven-column table of the report-style list views. Cells are decoded
// when the view asks for them; nothing is stored per row.

#include <QAbstractTableModel>

#include "core/catalogue/card.h"

namespace tessar {

class EditionIconList;

class CardTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Both lists belong to the caller and must outlive the model.
    CardTableModel(const CardList* cards, const EditionIconList* icons, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Runs `change`, which alters the card list, while the views are told to forget it.
    template <class F>
    void changeCards(F&& change) {
        beginResetModel();
        try {
            change();
        } catch (...) {
            endResetModel();
            throw;
        }
        endResetModel();
    }

private:
    const CardList* m_cards;
    const EditionIconList* m_icons;
};

}  // namespace tessar
