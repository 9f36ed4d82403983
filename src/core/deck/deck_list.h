#pragma once
// Where a card goes in the deck, which is always kept in name order.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"

namespace tessar {

// Strict "comes before" on card names; the desktop program passes the locale's collation.
using NameLess = std::function<bool(std::string_view, std::string_view)>;
// Puts distinct names in ascending order of a NameLess (names it holds equal in any order), as
// std::sort with it would; the desktop program prepares each name once for its collation
// instead of at every comparison.
using NameSort = std::function<void(std::vector<std::string_view>&)>;

class DeckList {
public:
    // Without a NameSort, the names are sorted with `less`.
    explicit DeckList(NameLess less, NameSort sort = {});

    const CardList& cards() const { return m_cards; }
    std::size_t count() const { return m_cards.count(); }

    // Inserts the card at its place in name order, after the cards of an equal name, and
    // returns that position.
    std::size_t add(CardPtr card);
    // Replaces the deck by these cards in name order: the same order as adding them one by one
    // would give (equal names keep their order), in O(n log n) with the names compared only
    // while the distinct ones are sorted.
    void assign(const std::vector<const Card*>& cards);
    // Adds the cards at their places in name order in one go: the deck adding them one by one
    // would give.
    void addAll(const std::vector<const Card*>& cards);
    // Throws ListIndexError past the end.
    void removeAt(std::size_t position) { m_cards.removeAt(position); }
    void clear() { m_cards.clear(); }

private:
    NameLess m_less;
    NameSort m_sort;
    CardList m_cards;
};

}  // namespace tessar
