#include "core/catalogue/card.h"

namespace tessar {

ListIndexError::ListIndexError(std::size_t index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")"),
      m_index(index) {}

Card::Card(std::string_view name, const std::vector<std::string>& fields, int editionIcon)
    : m_editionIcon(editionIcon) {
    std::size_t total = name.size();
    for (const auto& f : fields) total += f.size();
    m_text.reserve(total);
    m_ends.reserve(fields.size() + 1);
    m_text.append(name);
    m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
    for (const auto& f : fields) {
        m_text.append(f);
        m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
    }
}

std::string_view Card::part(std::size_t i) const {
    const std::uint32_t begin = i == 0 ? 0 : m_ends[i - 1];
    return std::string_view(m_text).substr(begin, m_ends[i] - begin);
}

std::string_view Card::name() const { return m_ends.empty() ? std::string_view() : part(0); }

std::string_view Card::field(std::size_t index) const {
    if (index >= fieldCount()) throw ListIndexError(index);
    return part(index + 1);
}

std::string_view Card::fieldOrEmpty(std::size_t index) const {
    return index < fieldCount() ? part(index + 1) : std::string_view();
}

bool Card::operator==(const Card& other) const {
    return m_text == other.m_text && m_ends == other.m_ends &&
           m_editionIcon == other.m_editionIcon;
}

CardPtr makeCard(std::string_view name, const std::vector<std::string>& fields, int editionIcon) {
    return std::make_shared<const Card>(name, fields, editionIcon);
}

const Card& CardList::at(std::size_t index) const { return *ptrAt(index); }

const CardPtr& CardList::ptrAt(std::size_t index) const {
    if (index >= m_cards.size()) throw ListIndexError(index);
    return m_cards[index];
}

void CardList::removeAt(std::size_t index) {
    if (index >= m_cards.size()) throw ListIndexError(index);
    m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace tessar
