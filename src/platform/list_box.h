#pragma once
// The analysis windows' list box: names one per line at a fixed item height, no border, an
// edge drawn in one of three bevel kinds, unsorted, one line selected at a time.

#include <QListView>
#include <memory>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"

namespace tessar {

class NamesModel;

enum class ListBevel {
    Soft,        // a thin lowered edge
    Flat,        // a single grey line
    TileRaised,  // a raised edge
};

class ListBox : public QListView {
    Q_OBJECT

public:
    ListBox(const QRect& place, ListBevel bevel, QWidget* parent);

    static constexpr int kItemHeight = 13;

    // Shows the names of `cards` at these positions, one per line.
    void setRows(std::shared_ptr<const CardList> cards, std::vector<std::size_t> positions);
    std::string_view nameAt(int row) const;
    int count() const;
    // Selects the row (or nothing for -1) without moving the keyboard focus.
    void selectRow(int row);
    // The selected row, -1 for none.
    int selectedRow() const;

private:
    NamesModel* m_model;
};

}  // namespace tessar
