#pragma once
// The analysis windows' list box: names one per line at a fixed item height, no border, an
// edge drawn in one of three bevel kinds, unsorted, one line selected at a time.

#include <string_view>

#include "core/catalogue/card.h"
#include "platform/widgets/uniform_list_view.h"

namespace tessar {

class NameListModel;

enum class ListBevel {
    Soft,        // a thin lowered edge
    Flat,        // a single grey line
    TileRaised,  // a raised edge
};

class ListBox : public UniformListView {
    Q_OBJECT

public:
    ListBox(const QRect& place, ListBevel bevel, QWidget* parent);

    static constexpr int kItemHeight = 13;

    // Shows the names of these cards, one per line.
    void setRows(CardList cards);
    // No row selected or current and the first row at the top, as after setRows.
    void clearChoice();
    std::string_view nameAt(int row) const;
    int count() const;
    // Selects the row (or nothing for -1) without moving the keyboard focus.
    void selectRow(int row);
    // The selected row, -1 for none.
    int selectedRow() const;

private:
    NameListModel* m_model;
};

}  // namespace tessar
