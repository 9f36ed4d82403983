#include "core/deck/deck_list.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tessar {

DeckList::DeckList(NameLess less, NameSort sort)
    : m_less(std::move(less)), m_sort(std::move(sort)) {
    if (!m_sort)
        m_sort = [less = m_less](std::vector<std::string_view>& names) {
            std::sort(names.begin(), names.end(), less);
        };
}

std::size_t DeckList::add(CardPtr card) {
    const auto place = std::upper_bound(
        m_cards.begin(), m_cards.end(), card->name(),
        [this](std::string_view name, const Card* other) { return m_less(name, other->name()); });
    const auto position = static_cast<std::size_t>(place - m_cards.begin());
    m_cards.insert(position, card);
    return position;
}

void DeckList::assign(const std::vector<const Card*>& cards) {
    // The rank of each card's name in the order, found once per card object: a loaded deck
    // holds the same few catalogue cards many times over.
    std::unordered_map<const Card*, std::string_view> nameOf;
    std::unordered_map<std::string_view, std::size_t> rankOf;
    std::vector<std::string_view> names;
    for (const Card* card : cards)
        if (nameOf.try_emplace(card, card->name()).second &&
            rankOf.try_emplace(card->name(), 0).second)
            names.push_back(card->name());
    m_sort(names);
    // Names the order holds equal share a rank and so keep the order they came in.
    std::size_t rank = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0 && m_less(names[i - 1], names[i])) ++rank;
        rankOf[names[i]] = rank;
    }
    std::unordered_map<const Card*, std::size_t> cardRank;
    for (const auto& [card, name] : nameOf) cardRank.emplace(card, rankOf[name]);

    // A counting sort by rank, which is stable.
    std::vector<std::size_t> start(names.size() + 1, 0);
    std::vector<std::size_t> ranks(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) ++start[(ranks[i] = cardRank[cards[i]]) + 1];
    for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    std::vector<const Card*> sorted(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) sorted[start[ranks[i]]++] = cards[i];
    m_cards.clear();
    m_cards.reserve(cards.size());
    for (const Card* card : sorted) m_cards.append(*card);
}

void DeckList::addAll(const std::vector<const Card*>& cards) {
    // The copy keeps the stores of the deck's own cards while the deck is made again.
    const CardList before = m_cards;
    std::vector<const Card*> all(before.begin(), before.end());
    all.insert(all.end(), cards.begin(), cards.end());
    assign(all);
}

}  // namespace tessar
