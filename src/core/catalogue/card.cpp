#include "core/catalogue/card.h"

#include <cstring>

namespace tessar {

ListIndexError::ListIndexError(std::size_t index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")"),
      m_index(index) {}

template <typename Fields>
void Card::assignParts(std::string_view name, const Fields& fields) {
    m_parts = static_cast<std::uint32_t>(fields.size() + 1);
    std::size_t total = name.size();
    for (const auto& f : fields) total += f.size();
    const std::size_t header = m_parts * sizeof(std::uint32_t);
    m_data.resize(header + total);
    // Written in place: the ends first, then the texts back to back.
    char* ends = m_data.data();
    char* text = ends + header;
    std::uint32_t end = 0;
    const auto put = [&](std::string_view part) {
        end += static_cast<std::uint32_t>(part.size());
        std::memcpy(ends, &end, sizeof end);
        ends += sizeof end;
        if (!part.empty()) std::memcpy(text, part.data(), part.size());
        text += part.size();
    };
    put(name);
    for (const auto& f : fields) put(f);
}

Card::Card(std::string_view name, const std::vector<std::string>& fields, int editionIcon)
    : m_editionIcon(editionIcon) {
    assignParts(name, fields);
}

Card Card::fromFields(std::string_view name, std::span<const std::string_view> fields,
                      int editionIcon) {
    Card card;
    card.m_editionIcon = editionIcon;
    card.assignParts(name, fields);
    return card;
}

std::uint32_t Card::endOf(std::size_t part) const {
    std::uint32_t end;
    std::memcpy(&end, m_data.data() + part * sizeof end, sizeof end);
    return end;
}

std::string_view Card::part(std::size_t i) const {
    const std::uint32_t begin = i == 0 ? 0 : endOf(i - 1);
    return std::string_view(m_data).substr(m_parts * sizeof(std::uint32_t) + begin,
                                           endOf(i) - begin);
}

std::string_view Card::name() const {
    return m_parts == 0 ? std::string_view() : part(0);
}

std::string_view Card::field(std::size_t index) const {
    if (index >= fieldCount()) throw ListIndexError(index);
    return part(index + 1);
}

std::string_view Card::fieldOrEmpty(std::size_t index) const {
    return index < fieldCount() ? part(index + 1) : std::string_view();
}

bool Card::operator==(const Card& other) const {
    return m_parts == other.m_parts && m_data == other.m_data &&
           m_editionIcon == other.m_editionIcon;
}

CardPtr makeCard(std::string_view name, const std::vector<std::string>& fields, int editionIcon) {
    return std::make_shared<const Card>(name, fields, editionIcon);
}

const Card& CardList::at(std::size_t index) const {
    return *ptrAt(index);
}

const CardPtr& CardList::ptrAt(std::size_t index) const {
    if (index >= m_cards.size()) throw ListIndexError(index);
    return m_cards[index];
}

void CardList::insert(std::size_t index, CardPtr card) {
    if (index > m_cards.size()) throw ListIndexError(index);
    m_cards.insert(m_cards.begin() + static_cast<std::ptrdiff_t>(index), std::move(card));
}

void CardList::removeAt(std::size_t index) {
    if (index >= m_cards.size()) throw ListIndexError(index);
    m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace tessar
