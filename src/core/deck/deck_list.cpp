#include "core/deck/deck_list.h"

#include <algorithm>
#include <utility>

namespace tessar {

DeckList::DeckList(NameLess less) : m_less(std::move(less)) {}

std::size_t DeckList::add(CardPtr card) {
    const auto place = std::upper_bound(
        m_cards.begin(), m_cards.end(), card->name(),
        [this](std::string_view name, const Card* other) { return m_less(name, other->name()); });
    const auto position = static_cast<std::size_t>(place - m_cards.begin());
    m_cards.insert(position, card);
    return position;
}

}  // namespace tessar
