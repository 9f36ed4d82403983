#pragma once
// The card record shared by every window: a name, its further fields in column order and the
// index of its edition's icon. Cards live in immutable stores (one per spoiler file); lists
// hold plain pointers to them, shared between copies of a list until one changes, so copying a
// list copies no card and no pointer.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalogue/card_arena.h"
#include "core/catalogue/text.h"
#include "core/user_error.h"

namespace tessar {

// Raised when a reader asks for a field a (malformed) card does not have.
class ListIndexError : public UserError {
public:
    explicit ListIndexError(std::size_t index);
    std::size_t index() const { return m_index; }

private:
    std::size_t m_index;
};

class CardStore;

class Card {
public:
    // A well-formed card has exactly this many fields after its name.
    static constexpr std::size_t kWellFormedFields = 10;

    Card() = default;
    // A card of its own, outside any catalogue.
    Card(std::string_view name, const std::vector<std::string>& fields, int editionIcon);
    // A copy keeps the store it reads from alive.
    Card(const Card& other);
    Card& operator=(const Card& other);
    Card(Card&&) noexcept = default;
    Card& operator=(Card&&) noexcept = default;
    ~Card() = default;

    std::string_view name() const { return {m_text - m_nameSize, m_nameSize}; }
    std::size_t fieldCount() const { return m_fieldCount; }
    // Field `index` (0 = Card Color ... 9 = Edition); throws ListIndexError past the end.
    std::string_view field(std::size_t index) const {
        if (index >= m_fieldCount) throw ListIndexError(index);
        return part(index);
    }
    // The field, or an empty text when the card is too short (what a table cell shows).
    std::string_view fieldOrEmpty(std::size_t index) const {
        return index < m_fieldCount ? part(index) : std::string_view();
    }
    inline int editionIcon() const;
    // The encoding of the file the card was read from (UTF-8 for a card of its own).
    inline TextEncoding fileEncoding() const;

    bool operator==(const Card& other) const;

private:
    friend class CardStore;
    friend class CardStoreBuilder;
    friend class CardList;
    friend class CardPtr;

    std::string_view part(std::size_t index) const {
        const std::uint32_t* const ends = this->ends();
        const std::uint32_t begin = index == 0 ? 0 : ends[index - 1];
        return {m_text + begin, ends[index] - begin};
    }
    // Where each field ends in m_text: the card's place in its store starts with these, then
    // come its name and its fields.
    const std::uint32_t* ends() const {
        return reinterpret_cast<const std::uint32_t*>(m_text - m_nameSize) - m_fieldCount;
    }

    const char* m_text = nullptr;  // the fields back to back, right after the name
    std::uint32_t m_nameSize = 0;
    std::uint32_t m_fieldCount = 0;
    const CardStore* m_store = nullptr;
    // Set for a card outside its store's own array (a copy or a card of its own); apart, so
    // that the cards of a store take a pointer for it instead of a shared pointer's two.
    std::unique_ptr<const std::shared_ptr<const CardStore>> m_keep;
};

// The cards of one spoiler file (or of one card made on its own): their records and texts in
// one block of memory, made by a CardStoreBuilder. Shared and never changed.
class CardStore : public std::enable_shared_from_this<CardStore> {
public:
    CardStore(const CardStore&) = delete;
    CardStore& operator=(const CardStore&) = delete;
    ~CardStore();

    std::size_t count() const { return m_count; }
    const Card& card(std::size_t index) const { return m_cards[index]; }
    int editionIcon() const { return m_editionIcon; }
    // The icon is known only once the edition's bitmap has been loaded, after the parse.
    void setEditionIcon(int icon) { m_editionIcon = icon; }
    TextEncoding fileEncoding() const { return m_fileEncoding; }
    void setFileEncoding(TextEncoding encoding) { m_fileEncoding = encoding; }

    // The card of this store that `card` (perhaps a copy) reads.
    const Card& own(const Card& card) const;

private:
    friend class CardStoreBuilder;
    CardStore(int editionIcon, CardArena::Block memory);

    CardArena::Block m_memory;
    Card* m_cards = nullptr;  // at the start of m_memory
    std::size_t m_count = 0;
    int m_editionIcon;
    TextEncoding m_fileEncoding = TextEncoding::Utf8;
};

// Collects cards and makes them into a store. The cards are written straight into the memory
// the store will keep: for each card its field ends, its name and its fields, with the records
// after the last card once the count is known. A builder writes store after store into one
// region of memory, so a thread reading file after file writes on from where it stopped, and
// each store takes only the memory its cards need.
class CardStoreBuilder {
public:
    // Regions are taken from `arena` when one is given, else from the heap.
    explicit CardStoreBuilder(std::shared_ptr<CardArena> arena = nullptr);

    // Makes room for about this many bytes of cards ahead (a hint: more are taken as needed).
    void reserve(std::size_t bytes) {
        if (bytes > m_room - m_pos) moveStore(bytes);
    }
    // Adds a card whose fields lie back to back in `texts`, field i ending at ends[i] (bytes
    // past the last end are not kept).
    void add(std::string_view name, std::string_view texts, std::span<const std::uint32_t> ends);
    // Adds a card one field at a time: start it with its name, append each field's text in one
    // or more pieces and end the field.
    void startCard(std::string_view name) {
        beginCard();
        appendText(name);
        endName();
    }
    // Or start it with a name of pieces: begin the card, append them and end the name.
    void beginCard();
    void endName();
    void appendText(std::string_view piece) {
        if (piece.size() > m_room - m_pos) moveStore(piece.size());
        std::memcpy(m_base + m_pos, piece.data(), piece.size());
        m_pos += piece.size();
    }
    // The same for a piece with 64 bytes that may be read from its start: a piece of up to 64
    // bytes is copied as 64 bytes of which the rest is written over.
    void appendTextOf64(std::string_view piece) {
        if (piece.size() > 64 || m_room - m_pos < 64) return appendText(piece);
        // In halves: GCC makes one copy of 64 bytes a string instruction, slower for so few.
        std::memcpy(m_base + m_pos, piece.data(), 32);
        std::memcpy(m_base + m_pos + 32, piece.data() + 32, 32);
        m_pos += piece.size();
    }
    void endField() { m_ends.push_back(static_cast<std::uint32_t>(m_pos - m_cardText)); }
    // Or, for a card with a well-formed card's fields, end field `index` of them right in its
    // room, and then the card (one left before its end is dropped with dropCard).
    void endFieldAt(std::size_t index) {
        const auto end = static_cast<std::uint32_t>(m_pos - m_cardText);
        std::memcpy(m_base + m_nameStart - (kEndsBeforeName - index) * kEndBytes, &end, kEndBytes);
    }
    void endWellFormedCard() {
        m_cards.back().fieldCount = kEndsBeforeName;
        m_inCard = false;
    }
    // Drops the card being filled.
    void dropCard();
    // The fields the card last started has so far.
    std::size_t lastCardFields() const { return m_ends.size(); }
    // The cards added since the last store was made, as a store of their own; the builder is
    // empty again after it.
    std::shared_ptr<CardStore> finish(int editionIcon);
    // Drops the cards added since the last store was made (after a failure while filling).
    void clear();

private:
    // Where a card lies in the store being filled, from the store's start.
    struct Placed {
        std::size_t text;
        std::uint32_t nameSize;
        std::uint32_t fieldCount;
    };

    // The field ends each card has room for before its name: a well-formed card's. A card
    // with fewer leaves the first ones unused; one with more moves its texts on when it is done.
    static constexpr std::size_t kEndsBeforeName = Card::kWellFormedFields;
    static constexpr std::size_t kEndBytes = sizeof(std::uint32_t);

    // Puts the field ends of the card being filled before its name.
    void endCard();
    // The same for a card with more fields than there is room for.
    void endLongCard(Placed& card);
    // Moves what is written of the store into a new region with room for `bytes` more.
    void moveStore(std::size_t bytes);

    std::shared_ptr<CardArena> m_arena;
    CardArena::Block m_region;
    std::size_t m_regionSize = 0;
    std::size_t m_storeStart = 0;  // where the store being filled starts in the region
    char* m_base = nullptr;        // the start of the store being filled
    std::size_t m_room = 0;        // the bytes from m_base to the end of the region
    std::size_t m_pos = 0;         // the bytes written from m_base
    std::vector<Placed> m_cards;
    std::vector<std::uint32_t> m_ends;  // of the card being filled
    std::size_t m_nameStart = 0;        // where the name of the card being filled starts
    std::size_t m_cardText = 0;         // where its fields start
    bool m_inCard = false;
};

// The steps taken for every card are inline: they are most of what the reader calls.
inline void CardStoreBuilder::beginCard() {
    endCard();
    const std::size_t place = roundUp(m_pos, kEndBytes);
    const std::size_t bytes = kEndsBeforeName * kEndBytes;
    if (place + bytes > m_room) moveStore(place - m_pos + bytes);
    m_pos = place + bytes;
    m_nameStart = m_pos;
    // Its name is known at endName; till then the card's text starts where its name does.
    m_cards.push_back({m_pos, 0, 0});
    m_ends.clear();
    m_inCard = true;
}

inline void CardStoreBuilder::endName() {
    Placed& card = m_cards.back();
    card.nameSize = static_cast<std::uint32_t>(m_pos - card.text);
    card.text = m_pos;
    m_cardText = m_pos;
}

inline void CardStoreBuilder::endCard() {
    if (!m_inCard) return;
    m_inCard = false;
    Placed& card = m_cards.back();
    const std::size_t count = m_ends.size();
    card.fieldCount = static_cast<std::uint32_t>(count);
    if (count > kEndsBeforeName) return endLongCard(card);
    // A card without fields has no ends, and perhaps no room for them yet.
    if (count > 0)
        std::memcpy(m_base + card.text - card.nameSize - count * kEndBytes, m_ends.data(),
                    count * kEndBytes);
}

inline int Card::editionIcon() const {
    return m_store != nullptr ? m_store->editionIcon() : -1;
}

inline TextEncoding Card::fileEncoding() const {
    return m_store != nullptr ? m_store->fileEncoding() : TextEncoding::Utf8;
}

// One card together with what keeps it alive, for the few places that hold a single card.
class CardPtr {
public:
    CardPtr() = default;
    CardPtr(std::nullptr_t) {}
    // A card of a store (as a list yields them); the store is kept alive.
    explicit CardPtr(const Card* card);

    const Card* get() const { return m_card; }
    const Card& operator*() const { return *m_card; }
    const Card* operator->() const { return m_card; }
    explicit operator bool() const { return m_card != nullptr; }
    friend bool operator==(const CardPtr& a, const CardPtr& b) { return a.m_card == b.m_card; }

private:
    const Card* m_card = nullptr;
    std::shared_ptr<const CardStore> m_store;
};

CardPtr makeCard(std::string_view name, const std::vector<std::string>& fields, int editionIcon);

// The card pointers of a list, shared by its copies until one of them changes: a shared vector
// is only ever read, and a list writes only into a vector it alone holds. So a copy is cheap and
// may be read on another thread while the list it was made from changes.
class SharedCards {
public:
    using Cards = std::vector<const Card*, LargePageAllocator<const Card*>>;

    SharedCards() = default;
    SharedCards(const SharedCards& other) noexcept : m_room(other.m_room) {
        if (m_room != nullptr) m_room->holders.fetch_add(1, std::memory_order_relaxed);
    }
    SharedCards(SharedCards&& other) noexcept : m_room(std::exchange(other.m_room, nullptr)) {}
    SharedCards& operator=(SharedCards other) noexcept {
        std::swap(m_room, other.m_room);
        return *this;
    }
    ~SharedCards() { drop(); }

    const Cards& read() const { return m_room != nullptr ? m_room->cards : kNone; }
    // The vector to change, this list's own (a copy of the shared one when shared).
    Cards& write();
    // The vector to write over, this list's own: the one it holds when not shared (its room
    // and cards as they are), else a new empty one.
    Cards& writeOver();
    void clear();

private:
    struct Room {
        std::atomic<std::size_t> holders{1};
        Cards cards;
    };

    // Whether no other list holds the room. Then it may be written, even right after another
    // thread let go of it: every holder lets go with a release decrement (drop), and this
    // acquire load, reading the count they left, makes their reads of the vector happen before
    // any write that follows.
    bool alone() const { return m_room->holders.load(std::memory_order_acquire) == 1; }
    void drop() noexcept;

    static inline const Cards kNone;
    Room* m_room = nullptr;  // none while empty and never changed
};

// An ordered sequence of cards. Cards never change, so lists share them; each list is still an
// independent sequence: changing one never changes another.
class CardList {
public:
    std::size_t count() const { return m_cards.read().size(); }
    bool empty() const { return m_cards.read().empty(); }
    // The card at a position; throws ListIndexError past the end.
    const Card& at(std::size_t index) const {
        const SharedCards::Cards& cards = m_cards.read();
        if (index >= cards.size()) throw ListIndexError(index);
        return *cards[index];
    }
    CardPtr ptrAt(std::size_t index) const { return CardPtr(&at(index)); }
    // The cards at these positions, in the order given; throws ListIndexError past the end.
    CardList selection(const std::vector<std::size_t>& positions) const;
    // The same for positions given in pieces, one piece after the other.
    CardList selection(std::span<const std::vector<std::size_t>> pieces) const;
    // Becomes the cards of `source` at the positions given in pieces, written into the memory
    // this list already holds where it has room; left empty when a position is past the end.
    void assignSelection(const CardList& source, std::span<const std::vector<std::size_t>> pieces);
    // Changes with every change of the list: two lists with the same stamp hold the same cards
    // (a copy keeps the stamp of what it copies).
    std::uint64_t stamp() const;

    void append(const CardPtr& card) { append(*card); }
    void append(const Card& card) {
        const Card& own = stored(card);
        m_cards.write().push_back(&own);
        changed();
    }
    // Every card of the store, in its order.
    void appendAll(const std::shared_ptr<const CardStore>& store);
    // Puts the card before the one at `index` (at the end for index == count()); throws
    // ListIndexError beyond that.
    void insert(std::size_t index, const CardPtr& card);
    void removeAt(std::size_t index);
    void clear() {
        m_cards.clear();
        m_stores.clear();
        m_lastStore = nullptr;
        changed();
    }
    // Becomes a copy of `other` written into the room this list holds, for a list that keeps
    // its room for the changes to come (the filter writes the shown list in place); a plain
    // copy shares the cards of `other` instead.
    void assign(const CardList& other);
    void reserve(std::size_t n) { m_cards.write().reserve(n); }

    // The cards as pointers, in order.
    auto begin() const { return m_cards.read().begin(); }
    auto end() const { return m_cards.read().end(); }

private:
    // The store's own record of `card`, with its store kept by this list.
    const Card& stored(const Card& card) {
        if (card.m_store == nullptr) throw std::invalid_argument("a card without its texts");
        if (card.m_store != m_lastStore) keep(*card.m_store);
        return card.m_keep ? card.m_store->own(card) : card;
    }
    void keep(const CardStore& store);
    void changed() { m_stamp = 0; }

    SharedCards m_cards;
    // The stores the cards live in, ordered by address.
    std::vector<std::shared_ptr<const CardStore>> m_stores;
    const CardStore* m_lastStore = nullptr;
    mutable std::uint64_t m_stamp = 0;  // 0 until asked for after a change
};

}  // namespace tessar
