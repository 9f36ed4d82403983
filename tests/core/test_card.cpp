#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "case_name.h"
#include "core/catalogue/card.h"

namespace tessar {
namespace {

using test::PrintTo;

const std::vector<std::string> kTenFields{
    "Green", "2G", "Summon Giant", "3/4", "Trample", "", "A. Painter", "U", "12/110", "Northlands"};

TEST(Card, HoldsNameFieldsAndIconInOrder) {
    const Card card("Stone Warden", kTenFields, 3);
    EXPECT_EQ(card.name(), "Stone Warden");
    ASSERT_EQ(card.fieldCount(), Card::kWellFormedFields);
    for (std::size_t i = 0; i < kTenFields.size(); ++i) EXPECT_EQ(card.field(i), kTenFields[i]);
    EXPECT_EQ(card.editionIcon(), 3);
}

TEST(Card, EmptyPartsKeepTheirPlaces) {
    // Empty name and empty fields must not merge with their neighbours in the shared buffer.
    const Card card("", {"", "x", ""}, -1);
    EXPECT_EQ(card.name(), "");
    ASSERT_EQ(card.fieldCount(), 3u);
    EXPECT_EQ(card.field(0), "");
    EXPECT_EQ(card.field(1), "x");
    EXPECT_EQ(card.field(2), "");
}

struct OutOfBoundsCase {
    const char* label;
    std::size_t fields;
    std::size_t index;
    const char* message;
};

class CardFieldOutOfBounds : public testing::TestWithParam<OutOfBoundsCase> {};

TEST_P(CardFieldOutOfBounds, ThrowsListIndexErrorWithTheIndex) {
    const auto& c = GetParam();
    const std::vector<std::string> fields(kTenFields.begin(),
                                          kTenFields.begin() + static_cast<long>(c.fields));
    const Card card("Stone Warden", fields, 0);
    try {
        (void)card.field(c.index);
        FAIL() << "no exception";
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), c.message);
        EXPECT_EQ(e.index(), c.index);
    }
    EXPECT_EQ(card.fieldOrEmpty(c.index), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardFieldOutOfBounds,
    testing::Values(OutOfBoundsCase{"WellFormedPastEnd", 10, 10, "List index out of bounds (10)"},
                    OutOfBoundsCase{"NineFieldsEdition", 9, 9, "List index out of bounds (9)"},
                    OutOfBoundsCase{"ShortCardRarity", 7, 7, "List index out of bounds (7)"},
                    OutOfBoundsCase{"NoFields", 0, 0, "List index out of bounds (0)"}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(CardList, AtAndRemoveAtPastTheEndThrow) {
    CardList list;
    list.append(Card("A", kTenFields, -1));
    EXPECT_EQ(list.at(0).name(), "A");
    try {
        (void)list.at(1);
        FAIL() << "no exception";
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (1)");
    }
    EXPECT_THROW(list.removeAt(1), ListIndexError);
    EXPECT_EQ(list.count(), 1u);
}

std::vector<std::string> names(const CardList& list) {
    std::vector<std::string> out;
    for (const auto& card : list) out.emplace_back(card->name());
    return out;
}

TEST(CardList, AssignedListsAreIndependentSequences) {
    CardList lv1;
    lv1.append(Card("A", kTenFields, 0));
    lv1.append(Card("B", kTenFields, -1));
    lv1.append(Card("A", kTenFields, 1));
    CardList lidef;
    lidef.assign(lv1);
    ASSERT_EQ(names(lidef), (std::vector<std::string>{"A", "B", "A"}));

    lv1.removeAt(0);
    lv1.append(Card("C", kTenFields, 2));
    EXPECT_EQ(names(lidef), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(names(lv1), (std::vector<std::string>{"B", "A", "C"}));

    lidef.clear();
    EXPECT_EQ(lv1.count(), 3u);

    // Restoring from the other list gives back its order and copies every member.
    CardList deck;
    deck.append(lv1.at(1));
    lv1.assign(deck);
    ASSERT_EQ(lv1.count(), 1u);
    EXPECT_EQ(lv1.at(0), Card("A", kTenFields, 1));
}

const std::vector<std::string> kABC{"A", "B", "C"};

std::shared_ptr<CardStore> storeOfABC() {
    CardStoreBuilder builder;
    for (const char* name : {"A", "B", "C"}) builder.add(name, "", {});
    return builder.finish(0);
}

CardList listOfABC() {
    CardList list;
    list.appendAll(storeOfABC());
    return list;
}

// A change made to a list that shares its cards with a copy: the changed one shows the change,
// the other keeps its cards and its stamp, whichever of the two was changed.
struct SharedListChange {
    const char* label;
    void (*change)(CardList&);
    std::vector<std::string> after;
};

class SharedListChanged : public testing::TestWithParam<std::tuple<SharedListChange, bool>> {};

TEST_P(SharedListChanged, TheOtherKeepsItsCardsAndStamp) {
    const auto& [change, onTheCopy] = GetParam();
    CardList original = listOfABC();
    const std::uint64_t stamp = original.stamp();
    CardList copy = original;
    ASSERT_EQ(copy.stamp(), stamp);
    CardList& changed = onTheCopy ? copy : original;
    const CardList& other = onTheCopy ? original : copy;

    change.change(changed);
    EXPECT_EQ(names(changed), change.after);
    if (change.after != kABC) {
        EXPECT_NE(changed.stamp(), stamp);
    }
    EXPECT_EQ(names(other), kABC);
    EXPECT_EQ(other.stamp(), stamp);
    // Changed once more, now on its own.
    changed.append(Card("Z", kTenFields, -1));
    EXPECT_EQ(names(other), kABC);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SharedListChanged,
    testing::Combine(
        testing::Values(SharedListChange{"Append",
                                         [](CardList& l) { l.append(Card("X", kTenFields, -1)); },
                                         {"A", "B", "C", "X"}},
                        SharedListChange{"AppendAll",
                                         [](CardList& l) { l.appendAll(storeOfABC()); },
                                         {"A", "B", "C", "A", "B", "C"}},
                        SharedListChange{"Insert",
                                         [](CardList& l) { l.insert(1, makeCard("X", {}, -1)); },
                                         {"A", "X", "B", "C"}},
                        SharedListChange{
                            "RemoveAt", [](CardList& l) { l.removeAt(0); }, {"B", "C"}},
                        SharedListChange{"Clear", [](CardList& l) { l.clear(); }, {}},
                        SharedListChange{"Reserve", [](CardList& l) { l.reserve(1000); }, kABC},
                        SharedListChange{
                            "AssignSelectionOfItself",
                            [](CardList& l) {
                                l.assignSelection(l, std::vector<std::vector<std::size_t>>{{2, 0}});
                            },
                            {"C", "A"}},
                        SharedListChange{"AssignSelectionOfAnother",
                                         [](CardList& l) {
                                             const CardList other = l;
                                             l.assignSelection(
                                                 other, std::vector<std::vector<std::size_t>>{{1}});
                                         },
                                         {"B"}},
                        SharedListChange{
                            "AssignSelectionPastTheEnd",
                            [](CardList& l) {
                                const CardList other = l;
                                EXPECT_THROW(l.assignSelection(
                                                 other, std::vector<std::vector<std::size_t>>{{3}}),
                                             ListIndexError);
                            },
                            {}},
                        SharedListChange{"Assign",
                                         [](CardList& l) {
                                             CardList other;
                                             other.append(Card("X", kTenFields, -1));
                                             l.assign(other);
                                         },
                                         {"X"}},
                        SharedListChange{"MovedFrom",
                                         [](CardList& l) {
                                             CardList taken = std::move(l);
                                             l = {};
                                         },
                                         {}}),
        testing::Bool()),
    [](const auto& p) {
        return std::string(std::get<0>(p.param).label) +
               (std::get<1>(p.param) ? "OnTheCopy" : "OnTheOriginal");
    });

// A list that holds its room alone is written in it (the filter writes the shown list in place,
// taking no new memory); while a copy shares it, the list takes new room and the copy keeps its
// cards.
TEST(CardList, AListWritesInItsOwnRoomUnlessACopySharesIt) {
    const CardList catalogue = listOfABC();
    const std::uint64_t stamp = catalogue.stamp();
    CardList shown;
    shown.assign(catalogue);
    EXPECT_EQ(shown.stamp(), stamp);
    const Card* const* const room = &*shown.begin();
    EXPECT_NE(room, &*catalogue.begin());
    const std::vector<std::vector<std::size_t>> last{{2}};
    shown.assignSelection(catalogue, last);
    EXPECT_EQ(&*shown.begin(), room);
    shown.assign(catalogue);
    EXPECT_EQ(&*shown.begin(), room);
    EXPECT_EQ(shown.stamp(), stamp);

    const CardList counted = shown;
    EXPECT_EQ(&*counted.begin(), room);
    shown.assignSelection(catalogue, last);
    EXPECT_NE(&*shown.begin(), room);
    EXPECT_EQ(names(shown), std::vector<std::string>{"C"});
    EXPECT_EQ(&*counted.begin(), room);
    EXPECT_EQ(names(counted), kABC);
}

// A copy read on another thread (the way a count reads its list) while the list it was taken
// from changes on this one: at once (the list makes its own cards), or only once the other
// thread has let go of its copy (the list changes its cards in place). Nothing but the list
// itself orders the two threads there: the flag is read relaxed.
TEST(CardList, ACopyReadOnAnotherThreadKeepsItsCardsWhileTheListChanges) {
    CardList list = listOfABC();
    const std::vector<std::vector<std::size_t>> firstTwo{{0, 1}};
    for (int round = 0; round < 100; ++round) {
        const bool afterTheCopy = round % 2 == 1;
        const std::vector<std::string> expected = names(list);
        bool same = false;
        std::atomic<bool> letGo{false};
        std::thread reader([copy = list, &expected, &same, &letGo]() mutable {
            same = names(copy) == expected;
            copy.clear();
            letGo.store(true, std::memory_order_relaxed);
        });
        while (afterTheCopy && !letGo.load(std::memory_order_relaxed)) std::this_thread::yield();
        for (int i = 0; i < 20; ++i) {
            list.append(Card("X", kTenFields, -1));
            list.insert(0, makeCard("Y", {}, -1));
            list.removeAt(1);
            list.assignSelection(listOfABC(), firstTwo);
            list.append(list.at(0));
        }
        reader.join();
        EXPECT_TRUE(same) << "round " << round;
        EXPECT_EQ(names(list), (std::vector<std::string>{"A", "B", "A"}));
    }
}

TEST(CardList, SelectionTakesThePiecesInTurnAndChecksEachPosition) {
    CardList list;
    for (const char* name : {"A", "B", "C", "D"}) list.append(Card(name, kTenFields, -1));
    const std::vector<std::vector<std::size_t>> pieces{{3, 0}, {}, {1, 1}};
    const CardList chosen = list.selection(pieces);
    EXPECT_EQ(names(chosen), (std::vector<std::string>{"D", "A", "B", "B"}));
    EXPECT_EQ(names(list.selection(std::vector<std::size_t>{2})), std::vector<std::string>{"C"});
    // The chosen list keeps its cards' stores: it outlives the list it was taken from.
    list.clear();
    EXPECT_EQ(chosen.at(0).field(2), "Summon Giant");
    const std::vector<std::vector<std::size_t>> pastTheEnd{{0}, {4}};
    EXPECT_THROW((void)chosen.selection(pastTheEnd), ListIndexError);
}

TEST(CardList, AnAssignedSelectionReplacesTheCardsOrLeavesNone) {
    CardList list;
    for (const char* name : {"A", "B", "C", "D"}) list.append(Card(name, kTenFields, -1));
    CardList shown = list;
    const std::vector<std::vector<std::size_t>> pieces{{3}, {1}};
    shown.assignSelection(list, pieces);
    EXPECT_EQ(names(shown), (std::vector<std::string>{"D", "B"}));
    // From itself: the positions are those of the list before.
    shown.assignSelection(shown, std::vector<std::vector<std::size_t>>{{1, 0, 1}});
    EXPECT_EQ(names(shown), (std::vector<std::string>{"B", "D", "B"}));
    // Its cards' stores are its own.
    list.clear();
    EXPECT_EQ(shown.at(0).field(2), "Summon Giant");
    EXPECT_THROW(shown.assignSelection(shown, std::vector<std::vector<std::size_t>>{{0}, {3}}),
                 ListIndexError);
    EXPECT_TRUE(shown.empty());
}

// Long enough to be copied in parts on several threads, with pieces ending inside parts.
TEST(CardList, ALongSelectionComesOutInOrderAndReportsTheEarliestBadPosition) {
    CardList list;
    for (const char* name : {"A", "B", "C", "D"}) list.append(Card(name, kTenFields, -1));
    std::vector<std::vector<std::size_t>> pieces(4);
    std::vector<std::string> expected;
    for (const auto& [piece, size] : {std::pair{0, 70001}, {2, 130000}, {3, 3}}) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i) {
            pieces[piece].push_back((i * 7 + piece) % 4);
            expected.push_back(std::string(1, static_cast<char>('A' + pieces[piece].back())));
        }
    }
    EXPECT_EQ(names(list.selection(pieces)), expected);
    pieces[3][1] = 9;
    pieces[2][100000] = 7;
    try {
        (void)list.selection(pieces);
        ADD_FAILURE() << "no error";
    } catch (const ListIndexError& e) {
        EXPECT_EQ(e.index(), 7u);
    }
}

TEST(CardList, ACopyOfAStoredCardOutlivesItsListsAndIsThatCard) {
    CardList copies;
    {
        CardStoreBuilder builder;
        const std::vector<std::uint32_t> oneField{5};
        builder.add("A", "Green", oneField);
        builder.add("", "", {});
        builder.add("", "Black", oneField);
        const auto store = builder.finish(4);
        CardList lidef;
        lidef.appendAll(store);
        const Card copy = lidef.at(2);
        copies.append(copy);
        copies.append(Card(lidef.at(0)));
        EXPECT_EQ(copies.ptrAt(0), lidef.ptrAt(2));
        EXPECT_EQ(copies.ptrAt(1), lidef.ptrAt(0));
    }
    // The store went with its list but the copies keep it.
    EXPECT_EQ(copies.at(0).field(0), "Black");
    EXPECT_EQ(copies.at(1).name(), "A");
    EXPECT_EQ(copies.at(1).editionIcon(), 4);
}

// Cards that take little or no room in their store (no name, no fields, empty fields, sizes
// of whole words) lie at or right after the place of their neighbours; a copy of each must
// still find its own card.
TEST(CardList, ACopyFindsItsCardAmongCardsTakingNoRoom) {
    CardStoreBuilder builder;
    const std::vector<std::uint32_t> emptyField{0};
    const std::vector<std::uint32_t> emptyFields{0, 0};
    const std::vector<std::uint32_t> fourBytes{4};
    builder.add("", "", {});
    builder.add("Wolf", "", emptyField);
    builder.add("", "", {});
    builder.add("", "", emptyFields);
    builder.add("Bear", "", {});
    builder.add("", "Tide", fourBytes);
    builder.add("", "", {});
    const auto store = builder.finish(0);
    CardList all;
    all.appendAll(store);
    for (std::size_t i = 0; i < all.count(); ++i) {
        SCOPED_TRACE(i);
        CardList copies;
        copies.append(Card(all.at(i)));
        EXPECT_EQ(copies.ptrAt(0), all.ptrAt(i));
        EXPECT_EQ(copies.at(0), all.at(i));
    }
    EXPECT_EQ(all.at(1).name(), "Wolf");
    EXPECT_EQ(all.at(3).fieldCount(), 2u);
    EXPECT_EQ(all.at(4).name(), "Bear");
    EXPECT_EQ(all.at(5).field(0), "Tide");
}

// A builder writes each card straight into the memory its store keeps, and moves what it wrote
// of a store on when the room ahead runs out: inside a name or a field, where a card with more
// than ten fields needs more room for its field ends, or where the records go. A builder on
// the heap starts with little room, so these cards run out of it in each of those places;
// every card of every store made in turn still reads as it was added, and a copy of it still
// finds it.
TEST(CardStoreBuilder, CardsReadAsAddedWhereverTheRoomRunsOut) {
    struct Shape {
        std::size_t nameSize;
        std::size_t fields;
        std::size_t fieldSize;
    };
    const std::vector<Shape> shapes{{0, 0, 0},  {3, 1, 0},    {40, 10, 7},
                                    {0, 11, 1}, {5, 25, 30},  {300, 2, 500},
                                    {1, 9, 0},  {17, 10, 64}, {2, 10, 126}};
    struct Added {
        std::string name;
        std::vector<std::string> fields;
    };
    // A text no other part of the test has: its bytes tell which store, card and part it is.
    const auto textOf = [](std::size_t size, std::size_t store, std::size_t card,
                           std::size_t part) {
        std::string text(size, ' ');
        for (std::size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>('!' + (store * 31 + card * 7 + part * 3 + i) % 90);
        return text;
    };
    CardStoreBuilder builder;
    std::vector<std::shared_ptr<CardStore>> stores;
    std::vector<std::vector<Added>> added;
    for (std::size_t store = 0; store < 6; ++store) {
        // Some stores are begun with a hint of the room they take, too small or none at all.
        if (store % 2 == 1) builder.reserve(store * 40);
        std::vector<Added>& cards = added.emplace_back();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const Shape& shape = shapes[(i + store) % shapes.size()];
            Added card{textOf(shape.nameSize, store, i, 0), {}};
            builder.startCard(card.name);
            const bool inPlace = store % 2 == 0 && shape.fields == Card::kWellFormedFields;
            for (std::size_t f = 0; f < shape.fields; ++f) {
                const std::string field = textOf(shape.fieldSize + f % 3, store, i, f + 1);
                // With 64 bytes after the field, so that either half may be copied 64 at a time.
                const std::string padded = field + std::string(64, '~');
                const std::size_t half = field.size() / 2;
                const std::string_view first = std::string_view(padded).substr(0, half);
                const std::string_view second =
                    std::string_view(padded).substr(half, field.size() - half);
                if (f % 2 == 0) {
                    builder.appendTextOf64(first);
                    builder.appendText(second);
                } else {
                    builder.appendText(first);
                    builder.appendTextOf64(second);
                }
                // A well-formed card's ends go straight to their room in every other store.
                if (inPlace)
                    builder.endFieldAt(f);
                else
                    builder.endField();
                card.fields.push_back(field);
            }
            if (inPlace) builder.endWellFormedCard();
            cards.push_back(std::move(card));
        }
        stores.push_back(builder.finish(static_cast<int>(store)));
    }
    for (std::size_t store = 0; store < stores.size(); ++store) {
        CardList all;
        all.appendAll(stores[store]);
        ASSERT_EQ(all.count(), added[store].size());
        for (std::size_t i = 0; i < all.count(); ++i) {
            SCOPED_TRACE(testing::Message() << "store " << store << ", card " << i);
            const Card& card = all.at(i);
            EXPECT_EQ(card.name(), added[store][i].name);
            ASSERT_EQ(card.fieldCount(), added[store][i].fields.size());
            for (std::size_t f = 0; f < card.fieldCount(); ++f)
                EXPECT_EQ(card.field(f), added[store][i].fields[f]);
            EXPECT_EQ(card.editionIcon(), static_cast<int>(store));
            CardList copies;
            copies.append(Card(card));
            EXPECT_EQ(copies.ptrAt(0), all.ptrAt(i));
        }
    }
}

}  // namespace
}  // namespace tessar
