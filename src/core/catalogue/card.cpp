#include "core/catalogue/card.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "core/parallel/work_parts.h"

namespace tessar {

ListIndexError::ListIndexError(std::size_t index)
    : UserError({userText("core", "List index out of bounds (%1)"), {std::to_string(index)}}),
      m_index(index) {}

namespace {

// Cards a thread copies at least when a selection is copied in parts.
constexpr std::size_t kCardsPerCopiedPart = 65536;

std::shared_ptr<const CardStore> keeperOf(const Card* card, const CardStore* store) {
    return card != nullptr && store != nullptr ? store->shared_from_this() : nullptr;
}

// A store holding the one card.
std::shared_ptr<CardStore> storeOf(std::string_view name, const std::vector<std::string>& fields,
                                   int editionIcon) {
    CardStoreBuilder builder;
    builder.startCard(name);
    for (const std::string& field : fields) {
        builder.appendText(field);
        builder.endField();
    }
    return builder.finish(editionIcon);
}

CardArena::Block heapBlock(std::size_t bytes) {
    std::shared_ptr<char[]> memory(new char[bytes]);
    char* const data = memory.get();
    return {data, std::move(memory)};
}

}  // namespace

Card::Card(std::string_view name, const std::vector<std::string>& fields, int editionIcon)
    : Card(storeOf(name, fields, editionIcon)->card(0)) {}

Card::Card(const Card& other)
    : m_text(other.m_text),
      m_nameSize(other.m_nameSize),
      m_fieldCount(other.m_fieldCount),
      m_store(other.m_store),
      m_keep(other.m_store == nullptr
                 ? nullptr
                 : std::make_unique<const std::shared_ptr<const CardStore>>(
                       other.m_keep ? *other.m_keep : other.m_store->shared_from_this())) {}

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

CardStore::CardStore(int editionIcon, CardArena::Block memory)
    : m_memory(std::move(memory)), m_editionIcon(editionIcon) {}

CardStore::~CardStore() {
    std::destroy_n(m_cards, m_count);
}

CardStoreBuilder::CardStoreBuilder(std::shared_ptr<CardArena> arena) : m_arena(std::move(arena)) {}

void CardStoreBuilder::add(std::string_view name, std::string_view texts,
                           std::span<const std::uint32_t> ends) {
    startCard(name);
    m_cards.back().fieldCount = static_cast<std::uint32_t>(ends.size());
    m_texts.append(texts.substr(0, ends.empty() ? 0 : ends.back()));
    m_ends.insert(m_ends.end(), ends.begin(), ends.end());
}

void CardStoreBuilder::startCard(std::string_view name) {
    m_cards.push_back({static_cast<std::uint32_t>(name.size()), 0});
    m_texts.append(name);
    m_cardTexts = m_texts.size();
}

std::shared_ptr<CardStore> CardStoreBuilder::finish(int editionIcon) {
    // One block: the records, then for each card in turn its field ends, its name and its
    // fields, filled up to a multiple of 4 bytes so that the next card's ends are aligned.
    const auto placeOf = [](const Sizes& sizes, const std::uint32_t* ends) {
        const std::size_t endBytes = sizes.fieldCount * sizeof(std::uint32_t);
        const std::size_t textBytes =
            sizes.nameSize + (sizes.fieldCount > 0 ? ends[sizes.fieldCount - 1] : 0);
        return std::pair{endBytes, textBytes};
    };
    const auto padded = [](std::size_t bytes) {
        constexpr std::size_t align = alignof(std::uint32_t);
        return (bytes + align - 1) / align * align;
    };
    const std::size_t recordBytes = m_cards.size() * sizeof(Card);
    std::size_t bytes = recordBytes;
    const std::uint32_t* end = m_ends.data();
    for (const Sizes& sizes : m_cards) {
        const auto [endBytes, textBytes] = placeOf(sizes, end);
        bytes += padded(endBytes + textBytes);
        end += sizes.fieldCount;
    }
    CardArena::Block memory = m_arena ? m_arena->allocate(bytes) : heapBlock(bytes);

    std::shared_ptr<CardStore> store(new CardStore(editionIcon, std::move(memory)));
    store->m_cards = reinterpret_cast<Card*>(store->m_memory.data);
    char* place = store->m_memory.data + recordBytes;
    const char* text = m_texts.data();
    end = m_ends.data();
    for (const Sizes& sizes : m_cards) {
        const auto [endBytes, textBytes] = placeOf(sizes, end);
        std::copy(end, end + sizes.fieldCount, reinterpret_cast<std::uint32_t*>(place));
        std::memcpy(place + endBytes, text, textBytes);
        Card* const card = new (store->m_cards + store->m_count) Card;
        ++store->m_count;
        card->m_nameSize = sizes.nameSize;
        card->m_text = place + endBytes + sizes.nameSize;
        card->m_fieldCount = sizes.fieldCount;
        card->m_store = store.get();
        place += padded(endBytes + textBytes);
        text += textBytes;
        end += sizes.fieldCount;
    }
    clear();
    return store;
}

void CardStoreBuilder::clear() {
    m_texts.clear();
    m_ends.clear();
    m_cards.clear();
    m_cardTexts = 0;
}

const Card& CardStore::own(const Card& card) const {
    // The store's cards lie in the order of their places (a card without a name or fields takes
    // no room, so it starts where the next one does, but its fields start earlier); two cards
    // alike in both are alike in every text, so either serves.
    const std::less<const void*> before;
    const auto it =
        std::lower_bound(m_cards, m_cards + m_count, card, [&](const Card& a, const Card& b) {
            if (a.ends() != b.ends()) return before(a.ends(), b.ends());
            return before(a.m_text, b.m_text);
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
    return selection(std::span(&positions, 1));
}

CardList CardList::selection(std::span<const std::vector<std::size_t>> pieces) const {
    CardList chosen;
    chosen.m_stores = m_stores;
    // Where each piece starts among the chosen cards.
    std::vector<std::size_t> starts;
    std::size_t total = 0;
    for (const std::vector<std::size_t>& piece : pieces) {
        starts.push_back(total);
        total += piece.size();
    }
    chosen.m_cards.resize(total);
    // A long selection is copied in parts on the allowed threads; the earliest position past
    // the end is the one reported.
    runParts(splitPositions(total, kCardsPerCopiedPart), [&](const WorkPart& part) {
        auto piece = static_cast<std::size_t>(
            std::upper_bound(starts.begin(), starts.end(), part.begin) - starts.begin() - 1);
        for (std::size_t i = part.begin; i < part.end; ++i) {
            while (i - starts[piece] >= pieces[piece].size()) ++piece;
            chosen.m_cards[i] = &at(pieces[piece][i - starts[piece]]);
        }
    });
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
