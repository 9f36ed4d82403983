#pragma once
// The analysis windows' list box: names one per line at a fixed item height, no border, an
// edge drawn in one of three bevel kinds, unsorted, one line selected at a time.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"
#include "platform/widgets/uniform_list_view.h"

namespace tessar {

class ChosenNamesModel;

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

    // Shows the names of the cards at these positions of `cards`, one per line; both are
    // shared, not copied, so that a million rows cost one reset.
    void setRows(std::shared_ptr<const CardList> cards,
                 std::shared_ptr<const std::vector<std::size_t>> positions);
    // No row selected or current and the first row at the top, as after setRows.
    void clearChoice();
    std::string_view nameAt(int row) const;
    int count() const;
    // Selects the row (or nothing for -1) without moving the keyboard focus.
    void selectRow(int row);
    // The selected row, -1 for none.
    int selectedRow() const;

private:
    ChosenNamesModel* m_model;
};

}  // namespace tessar
