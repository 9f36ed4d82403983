/*
 * Builds card stores and keeps the lists that point into them. A CardStoreBuilder writes field
 * ends, names and fields into a region, tracking places as offsets until finish turns them into
 * Card records behind the last card. Whatever points at a card has to hold its store: a copied
 * Card does so through m_keep, a CardPtr through its own share and a CardList through m_stores.
 * Copied lists share one vector of pointers, and SharedCards gives a list its own before that list
 * writes.
 */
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

// The temporary store lives until the copy constructor has taken a share of it, which then keeps
// the texts alive.
Card::Card(std::string_view name, const std::vector<std::string>& fields, int editionIcon)
    : Card(storeOf(name, fields, editionIcon)->card(0)) {}

// Only the pointers are copied, not the texts. A store's own card has no m_keep, so its copy
// obtains a share from the store; a copy of a copy reuses the share already held.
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
    // The copy is made first, so a failed allocation leaves this card as it was.
    if (this != &other) *this = Card(other);
    return *this;
}

// Compares contents, not places, so equal cards from different stores match. The file encoding
// takes no part.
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

// The cards of a store's own array never keep a store (only copies made elsewhere do), so they
// have nothing to let go and are not destroyed one by one: that would read a million of them
// back from memory for nothing.
CardStore::~CardStore() = default;

CardStoreBuilder::CardStoreBuilder(std::shared_ptr<CardArena> arena) : m_arena(std::move(arena)) {}

namespace {

// The least a region taken from an arena holds: several spoiler files' cards.
constexpr std::size_t kArenaRegion = std::size_t{32} << 20;
constexpr std::size_t kHeapRegion = 256;
constexpr std::size_t kStoreAlign = alignof(std::max_align_t);

}  // namespace

// Only the store being filled moves; finished stores hold the old region themselves. With 200
// bytes written and 100 more wanted, a heap region becomes 600 bytes. Offsets in m_cards count
// from m_base and stay valid, but pointers into the old region do not.
void CardStoreBuilder::moveStore(std::size_t bytes) {
    const std::size_t wanted = m_pos + bytes;
    // Twice what is wanted, so that a store outgrowing its guess moves only a few times.
    const std::size_t size = std::max(m_arena ? kArenaRegion : kHeapRegion, wanted * 2);
    CardArena::Block region = m_arena ? m_arena->allocate(size) : heapBlock(size);
    if (m_pos > 0) std::memcpy(region.data, m_base, m_pos);
    m_region = std::move(region);
    m_regionSize = size;
    m_storeStart = 0;
    m_base = m_region.data;
    m_room = size;
}

void CardStoreBuilder::add(std::string_view name, std::string_view texts,
                           std::span<const std::uint32_t> ends) {
    startCard(name);
    appendText(texts.substr(0, ends.empty() ? 0 : ends.back()));
    // Set after startCard, which clears m_ends; endCard later writes these before the name.
    m_ends.assign(ends.begin(), ends.end());
}

void CardStoreBuilder::dropCard() {
    if (!m_inCard) return;
    m_inCard = false;
    const Placed& card = m_cards.back();
    // Back to where the card's field ends begin: with text at 165 and a name of 5, the name starts
    // at 160 and the place at 120. Before endName the name size is 0 and text is the name's start,
    // so the sum still holds.
    m_pos = card.text - card.nameSize - kEndsBeforeName * kEndBytes;
    m_cards.pop_back();
    m_ends.clear();
}

void CardStoreBuilder::endLongCard(Placed& card) {
    const std::size_t count = m_ends.size();
    // For 12 fields this is 8 bytes: name and texts move up by 8, and the 48 bytes of ends fill
    // the 40 reserved plus those 8. The ends count from the card's text, so the shift leaves their
    // values right.
    const std::size_t more = (count - kEndsBeforeName) * kEndBytes;
    if (more > m_room - m_pos) moveStore(more);
    const std::size_t name = card.text - card.nameSize;
    // The ranges overlap, hence memmove; it has to run before the ends are written over the name's
    // old place.
    std::memmove(m_base + name + more, m_base + name, m_pos - name);
    m_pos += more;
    card.text += more;
    std::memcpy(m_base + name + more - count * kEndBytes, m_ends.data(), count * kEndBytes);
}

std::shared_ptr<CardStore> CardStoreBuilder::finish(int editionIcon) {
    endCard();
    // The records follow the last card.
    const std::size_t records = roundUp(m_pos, alignof(Card));
    const std::size_t recordBytes = m_cards.size() * sizeof(Card);
    // The last possible move of this store has to come before the records are made, because they
    // hold real pointers into the block.
    if (records + recordBytes > m_room) moveStore(records - m_pos + recordBytes);
    // The store shares the region's holder, so the region stays until the last store in it is
    // gone, whatever the builder does next.
    std::shared_ptr<CardStore> store(new CardStore(editionIcon, {m_base, m_region.holder}));
    store->m_cards = reinterpret_cast<Card*>(m_base + records);
    for (const Placed& placed : m_cards) {
        Card* const card = new (store->m_cards + store->m_count) Card;
        ++store->m_count;
        card->m_nameSize = placed.nameSize;
        card->m_text = m_base + placed.text;
        card->m_fieldCount = placed.fieldCount;
        card->m_store = store.get();
    }
    // The next store starts after this one in the same region.
    m_storeStart =
        std::min(m_regionSize, m_storeStart + roundUp(records + recordBytes, kStoreAlign));
    // The min above matters when rounding passes the region's end: m_room would wrap to a huge
    // number. At the end it is 0 instead, and the next card takes a new region.
    m_base = m_region.data + m_storeStart;
    m_room = m_regionSize - m_storeStart;
    m_pos = 0;
    m_cards.clear();
    m_ends.clear();
    return store;
}

// The region and m_storeStart stay, so the next card writes over the dropped ones and finished
// stores are untouched.
void CardStoreBuilder::clear() {
    m_pos = 0;
    m_cards.clear();
    m_ends.clear();
    m_inCard = false;
}

// The card has to read this store's texts, since the search result is returned without a check for
// a match.
const Card& CardStore::own(const Card& card) const {
    // The store's cards lie in the order of their places (a card without a name or fields may
    // start where the next one's ends do, but its fields start earlier); two cards alike in
    // both are alike in every text, so either serves.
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
    // The CardPtr takes its share before the temporary store pointer goes, so card 0 outlives this
    // statement.
    return CardPtr(&storeOf(name, fields, editionIcon)->card(0));
}

SharedCards::Cards& SharedCards::write() {
    if (m_room == nullptr) {
        m_room = new Room;
    } else if (!alone()) {
        // The copy is complete before the shared room is let go, so an exception while copying
        // loses nothing.
        auto own = std::make_unique<Room>();
        own->cards = m_room->cards;
        drop();
        m_room = own.release();
    }
    return m_room->cards;
}

// The old cards may still be in the returned vector, so callers resize or assign it and then fill
// every place.
SharedCards::Cards& SharedCards::writeOver() {
    if (m_room != nullptr && alone()) return m_room->cards;
    auto* const own = new Room;
    drop();
    m_room = own;
    return m_room->cards;
}

void SharedCards::clear() {
    if (m_room == nullptr) return;
    if (alone())
        m_room->cards.clear();
    else
        drop();
}

void SharedCards::drop() noexcept {
    // The holder that finds 1 was the last and deletes; the acquire half makes the other holders'
    // reads happen before that.
    if (m_room != nullptr && m_room->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete m_room;
    m_room = nullptr;
}

// Each store is kept once, however many of its cards are listed. m_lastStore lets a run of cards
// from one store skip the search.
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
    // The counter is shared by all lists and starts at 1, leaving 0 for "not asked". Copies taken
    // while it is 0 get different stamps later, so different stamps do not prove different cards.
    if (m_stamp == 0) m_stamp = ++lastStamp;
    return m_stamp;
}

CardList CardList::selection(const std::vector<std::size_t>& positions) const {
    return selection(std::span(&positions, 1));
}

CardList CardList::selection(std::span<const std::vector<std::size_t>> pieces) const {
    CardList chosen;
    chosen.assignSelection(*this, pieces);
    return chosen;
}

void CardList::assignSelection(const CardList& source,
                               std::span<const std::vector<std::size_t>> pieces) {
    try {
        // Writing in place would overwrite pointers still to be read, so a selection from itself
        // is built apart first. Another list sharing the vector needs no such care, as writeOver
        // then takes a new one.
        if (&source == this) {
            assign(source.selection(pieces));
            return;
        }
        // Where each piece starts among the chosen cards.
        std::vector<std::size_t> starts;
        std::size_t total = 0;
        for (const std::vector<std::size_t>& piece : pieces) {
            starts.push_back(total);
            total += piece.size();
        }
        SharedCards::Cards& chosen = m_cards.writeOver();
        chosen.resize(total);
        // A long selection is copied in parts on the allowed threads; the earliest position
        // past the end is the one reported.
        runParts(splitPositions(total, kCardsPerCopiedPart), [&](const WorkPart& part) {
            // Finds the last piece starting at or before the part. Sizes 3, 0, 2 give starts 0, 3,
            // 3, so position 3 finds piece 2; the loop below likewise steps over empty pieces.
            auto piece = static_cast<std::size_t>(
                std::upper_bound(starts.begin(), starts.end(), part.begin) - starts.begin() - 1);
            for (std::size_t i = part.begin; i < part.end; ++i) {
                while (i - starts[piece] >= pieces[piece].size()) ++piece;
                chosen[i] = &source.at(pieces[piece][i - starts[piece]]);
            }
        });
    } catch (...) {
        // Some places may hold old or null pointers by now, so none are kept.
        clear();
        throw;
    }
    m_stores = source.m_stores;
    // The former last store may not be among the new ones; remembering it would let stored skip
    // keeping it.
    m_lastStore = nullptr;
    changed();
}

void CardList::assign(const CardList& other) {
    if (&other == this) return;
    m_cards.writeOver() = other.m_cards.read();
    m_stores = other.m_stores;
    m_lastStore = other.m_lastStore;
    // The cards are the same, so the stamp is copied rather than reset.
    m_stamp = other.m_stamp;
}

void CardList::appendAll(const std::shared_ptr<const CardStore>& store) {
    if (store->count() == 0) return;
    // The store is kept before its cards are listed, so no pointer goes in without its owner.
    keep(*store);
    SharedCards::Cards& cards = m_cards.write();
    for (std::size_t i = 0; i < store->count(); ++i) cards.push_back(&store->card(i));
    changed();
}

void CardList::insert(std::size_t index, const CardPtr& card) {
    if (index > count()) throw ListIndexError(index);
    // Yields the store's own record even for a copied card, whose address could die with the copy.
    const Card& own = stored(*card);
    SharedCards::Cards& cards = m_cards.write();
    cards.insert(cards.begin() + static_cast<std::ptrdiff_t>(index), &own);
    changed();
}

void CardList::removeAt(std::size_t index) {
    if (index >= count()) throw ListIndexError(index);
    SharedCards::Cards& cards = m_cards.write();
    // The card's store stays in m_stores, even when this was its last card here.
    cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(index));
    changed();
}

}  // namespace tessar
