#pragma once
// The card record shared by every window: a name, its further fields in column order and the
// index of its edition's icon. Cards are immutable once made.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessar {

// Raised when a reader asks for a field a (malformed) card does not have.
class ListIndexError : public std::out_of_range {
public:
    explicit ListIndexError(std::size_t index);
    std::size_t index() const { return m_index; }

private:
    std::size_t m_index;
};

class Card {
public:
    // A well-formed card has exactly this many fields after its name.
    static constexpr std::size_t kWellFormedFields = 10;

    Card() = default;
    Card(std::string_view name, const std::vector<std::string>& fields, int editionIcon);
    // The same from views of fields held elsewhere (the reader's buffer for one record).
    static Card fromFields(std::string_view name, std::span<const std::string_view> fields,
                           int editionIcon);

    std::string_view name() const;
    std::size_t fieldCount() const { return m_parts == 0 ? 0 : m_parts - 1; }
    // Field `index` (0 = Card Color ... 9 = Edition); throws ListIndexError past the end.
    std::string_view field(std::size_t index) const;
    // The field, or an empty text when the card is too short (what a table cell shows).
    std::string_view fieldOrEmpty(std::size_t index) const;
    int editionIcon() const { return m_editionIcon; }

    bool operator==(const Card& other) const;

private:
    template <typename Fields>
    void assignParts(std::string_view name, const Fields& fields);
    std::string_view part(std::size_t i) const;

    std::uint32_t endOf(std::size_t part) const;

    // One block per card: where each part (the name, then each field) ends, as m_parts
    // 32-bit offsets, followed by the parts' texts back to back.
    std::string m_data;
    std::uint32_t m_parts = 0;
    int m_editionIcon = -1;
};

using CardPtr = std::shared_ptr<const Card>;

CardPtr makeCard(std::string_view name, const std::vector<std::string>& fields, int editionIcon);

// An ordered sequence of cards. Cards never change, so lists share them; each list is still an
// independent sequence: changing one never changes another.
class CardList {
public:
    std::size_t count() const { return m_cards.size(); }
    bool empty() const { return m_cards.empty(); }
    // The card at a position; throws ListIndexError past the end.
    const Card& at(std::size_t index) const;
    const CardPtr& ptrAt(std::size_t index) const;

    void append(CardPtr card) { m_cards.push_back(std::move(card)); }
    void append(const Card& card) { m_cards.push_back(std::make_shared<const Card>(card)); }
    // Puts the card before the one at `index` (at the end for index == count()); throws
    // ListIndexError beyond that.
    void insert(std::size_t index, CardPtr card);
    void removeAt(std::size_t index);
    void clear() { m_cards.clear(); }
    void assign(const CardList& other) { m_cards = other.m_cards; }
    void reserve(std::size_t n) { m_cards.reserve(n); }

    auto begin() const { return m_cards.begin(); }
    auto end() const { return m_cards.end(); }

private:
    std::vector<CardPtr> m_cards;
};

}  // namespace tessar
