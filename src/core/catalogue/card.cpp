#include "core/catalogue/card.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace tessar {

ListIndexError::ListIndexError(std::size_t index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")"),
      m_index(index) {}

namespace {

std::shared_ptr<const CardStore> keeperOf(const Card* card, const CardStore* store) {
    return card != nullptr && store != nullptr ? store->shared_from_this() : nullptr;
}

// A store holding the one card.
std::shared_ptr<CardStore> storeOf(std::string_view name, const std::vector<std::string>& fields,
                                   int editionIcon) {
    std::string texts;
    std::vector<std::uint32_t> ends;
    for (const std::string& field : fields) {
        texts += field;
        ends.push_back(static_cast<std::uint32_t>(texts.size()));
    }
    auto store = std::make_shared<CardStore>(editionIcon);
    store->add(name, texts, ends);
    store->finish();
    return store;
}

}  // namespace

Card::Card(std::string_view name, const std::vector<std::string>& fields, int editionIcon)
    : Card(storeOf(name, fields, editionIcon)->card(0)) {}

Card::Card(const Card& other)
    : m_name(other.m_name),
      m_text(other.m_text),
      m_ends(other.m_ends),
      m_nameSize(other.m_nameSize),
      m_fieldCount(other.m_fieldCount),
      m_store(other.m_store),
      m_keep(other.m_keep ? other.m_keep : keeperOf(&other, other.m_store)) {}

Card& Card::operator=(const Card& other) {
    if (this != &other) *this = Card(other);
    return *this;
}

bool Card::operator==(const Card& other) const {
    if (name() != other.name() || fieldCount() != other.fieldCount() ||
        editionIcon() != other.editionIcon())
        return false;
    for (std::size_t i = 0; i < fieldCount(); ++i)
        if (part(i) != other.part(i)) return false;
    return true;
}

CardStore::CardStore(int editionIcon, std::size_t textBytesHint) : m_editionIcon(editionIcon) {
    // Room for a file of that size, so that nothing grows (and touches new memory) while it is
    // read: its texts are about as long as the file, and a record with its ten field lines
    // takes a hundred bytes or more. Room that goes unused is never touched and takes no memory.
    constexpr std::size_t kBytesPerCard = 100;
    m_texts.reserve(textBytesHint);
    m_names.reserve(textBytesHint / 8);
    m_ends.reserve(textBytesHint / kBytesPerCard * Card::kWellFormedFields);
    m_cards.reserve(textBytesHint / kBytesPerCard);
}

void CardStore::add(std::string_view name, std::string_view texts,
                    std::span<const std::uint32_t> ends) {
    startCard(name);
    m_cards.back().m_fieldCount = static_cast<std::uint32_t>(ends.size());
    m_texts.append(texts.substr(0, ends.empty() ? 0 : ends.back()));
    m_ends.insert(m_ends.end(), ends.begin(), ends.end());
}

void CardStore::startCard(std::string_view name) {
    m_cards.emplace_back().m_nameSize = static_cast<std::uint32_t>(name.size());
    m_names.append(name);
    m_cardTexts = m_texts.size();
}

void CardStore::finish() {
    // The cards' texts lie back to back in the order of the cards, so each card's place in the
    // buffers follows from the sizes of the cards before it. The part of the texts' room that
    // went unused is never touched, so it takes no memory.
    const char* name = m_names.data();
    const char* text = m_texts.data();
    const std::uint32_t* ends = m_ends.data();
    for (Card& card : m_cards) {
        card.m_name = name;
        card.m_text = text;
        card.m_ends = ends;
        card.m_store = this;
        name += card.m_nameSize;
        if (card.m_fieldCount > 0) text += ends[card.m_fieldCount - 1];
        ends += card.m_fieldCount;
    }
}

const Card& CardStore::own(const Card& card) const {
    // The store's cards lie in the order of their places in the name and end buffers (a card
    // without fields takes no room there, so it comes before one with fields at the same
    // places); two cards alike in all three are alike in every text, so either serves.
    const std::less<const void*> before;
    const auto it =
        std::lower_bound(m_cards.begin(), m_cards.end(), card, [&](const Card& a, const Card& b) {
            if (a.m_name != b.m_name) return before(a.m_name, b.m_name);
            if (a.m_ends != b.m_ends) return before(a.m_ends, b.m_ends);
            return a.m_fieldCount < b.m_fieldCount;
        });
    return *it;
}

CardPtr::CardPtr(const Card* card)
    : m_card(card), m_store(keeperOf(card, card ? card->m_store : nullptr)) {}

CardPtr makeCard(std::string_view name, const std::vector<std::string>& fields, int editionIcon) {
    return CardPtr(&storeOf(name, fields, editionIcon)->card(0));
}

void CardList::keep(const CardStore& store) {
    const std::less<const CardStore*> before;
    const auto it = std::lower_bound(m_stores.begin(), m_stores.end(), &store,
                                     [&](const std::shared_ptr<const CardStore>& kept,
                                         const CardStore* s) { return before(kept.get(), s); });
    if (it == m_stores.end() || it->get() != &store) m_stores.insert(it, store.shared_from_this());
    m_lastStore = &store;
}

std::uint64_t CardList::stamp() const {
    static std::atomic<std::uint64_t> lastStamp{0};
    if (m_stamp == 0) m_stamp = ++lastStamp;
    return m_stamp;
}

CardList CardList::selection(const std::vector<std::size_t>& positions) const {
    CardList chosen;
    chosen.m_stores = m_stores;
    chosen.m_cards.reserve(positions.size());
    for (const std::size_t position : positions) chosen.m_cards.push_back(&at(position));
    chosen.changed();
    return chosen;
}

void CardList::appendAll(const std::shared_ptr<const CardStore>& store) {
    if (store->count() == 0) return;
    keep(*store);
    for (std::size_t i = 0; i < store->count(); ++i) m_cards.push_back(&store->card(i));
    changed();
}

void CardList::insert(std::size_t index, const CardPtr& card) {
    if (index > m_cards.size()) throw ListIndexError(index);
    const Card& own = stored(*card);
    m_cards.insert(m_cards.begin() + static_cast<std::ptrdiff_t>(index), &own);
    changed();
}

void CardList::removeAt(std::size_t index) {
    if (index >= m_cards.size()) throw ListIndexError(index);
    m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(index));
    changed();
}

}  // namespace tessar
