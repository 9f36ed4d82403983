/*
 * Serves the caller's card list to a table view, reading each cell from the card when it is asked
 * for. Column 0 is the name with the edition icon beside it, and the later columns are the card's
 * fields. Since nothing is copied, a change to the list has to run inside changeCards(), or views
 * keep indexes into the old rows.
 */
#include "platform/widgets/card_table_model.h"

#include "core/catalogue/card_field.h"
#include "platform/paint/edition_icon_list.h"
#include "platform/text/text_codec.h"
#include "platform/text/translated_text.h"

namespace tessar {

CardTableModel::CardTableModel(const CardList* cards, const EditionIconList* icons, QObject* parent)
    : QAbstractTableModel(parent), m_cards(cards), m_icons(icons) {}

int CardTableModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_cards->count());
}

int CardTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kColumnCount);
}

QVariant CardTableModel::data(const QModelIndex& index, int role) const {
    // Turns away an index of another model or past the current size, which keeps at() in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const Card& card = m_cards->at(static_cast<std::size_t>(index.row()));
    const auto column = static_cast<std::size_t>(index.column());
    // The name takes the first column, so column 3 shows field 2.
    if (role == Qt::DisplayRole)
        return toDisplayLine(column == 0 ? card.name() : card.fieldOrEmpty(column - 1));
    if (role == Qt::DecorationRole && column == 0) {
        const QPixmap icon = m_icons->icon(card.editionIcon());
        if (!icon.isNull()) return icon;
    }
    return {};
}

QVariant CardTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(kColumnCount))
        return {};
    return translatedText(kColumns[static_cast<std::size_t>(section)].caption);
}

}  // namespace tessar
