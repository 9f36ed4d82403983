/*
 * The tests check that a DeckList stays sorted by the comparison it is given, whichever way cards
 * come in. Adding one by one is the reference; assign and addAll must lead to the very same
 * sequence of card pointers. Cards whose names compare equal keep the order in which they were
 * added. The rest covers removal, clearing and how long the deck keeps its cards alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "core/catalogue/text.h"
#include "core/deck/deck_list.h"

namespace tessar {
namespace {

using test::PrintTo;

// Letters in alphabetical order whatever their case; names equal but for case compare equal.
bool foldedLess(std::string_view a, std::string_view b) {
    return foldAscii(a) < foldAscii(b);
}

std::vector<std::string> names(const DeckList& deck) {
    std::vector<std::string> out;
    for (const Card* c : deck.cards()) out.emplace_back(c->name());
    return out;
}

// Each position is the one at the moment of adding, and later cards may shift it: "Zombie" goes in
// at 0, then "Angel" also at 0, which moves "Zombie" to 1.
struct AddCase {
    const char* label;
    std::vector<const char*> added;
    std::vector<std::size_t> positions;  // what each add returned
    std::vector<std::string> order;
};

class DeckListAdd : public testing::TestWithParam<AddCase> {};

// Comparing pointers also catches two cards of equal name that have changed places, which a
// comparison of names could miss.
std::vector<const Card*> pointers(const DeckList& deck) {
    return {deck.cards().begin(), deck.cards().end()};
}

TEST_P(DeckListAdd, KeepsNameOrder) {
    const AddCase& c = GetParam();
    DeckList deck(foldedLess);
    std::vector<std::size_t> positions;
    // Owns the cards, since the list of raw pointers below does not keep them alive.
    std::vector<CardPtr> made;
    std::vector<const Card*> cards;
    for (const char* name : c.added) {
        made.push_back(makeCard(name, {}, -1));
        cards.push_back(made.back().get());
        positions.push_back(deck.add(made.back()));
    }
    EXPECT_EQ(positions, c.positions);
    EXPECT_EQ(names(deck), c.order);
    EXPECT_EQ(deck.count(), c.added.size());

    // Loading all at once gives the very same cards in the very same order.
    DeckList loaded(foldedLess);
    // assign must replace what the deck held, so this card may not be left over.
    loaded.add(makeCard("Gone", {}, -1));
    loaded.assign(cards);
    EXPECT_EQ(pointers(loaded), pointers(deck));

    // Added in one go after half of them, the rest go where adding one by one put them.
    DeckList halves(foldedLess);
    // Rounds down: of 3 cards one is added singly and two go in together.
    const std::size_t half = cards.size() / 2;
    for (std::size_t i = 0; i < half; ++i) halves.add(made[i]);
    halves.addAll({cards.begin() + static_cast<std::ptrdiff_t>(half), cards.end()});
    EXPECT_EQ(pointers(halves), pointers(deck));
}

// A new card goes behind all those that compare equal. "ASH WOLF" meets three spellings of its
// name at 0 to 2 and lands at 3, before "Zombie".
INSTANTIATE_TEST_SUITE_P(
    Cases, DeckListAdd,
    testing::Values(
        AddCase{"LaterNameFirst", {"Zombie", "Angel"}, {0, 0}, {"Angel", "Zombie"}},
        AddCase{"EqualNameGoesAfter",
                {"Angel", "Zombie", "angel"},
                {0, 1, 1},
                {"Angel", "angel", "Zombie"}},
        AddCase{"SameCardThreeTimes",
                {"River Toad", "River Toad", "Ember Fox", "River Toad"},
                {0, 1, 0, 3},
                {"Ember Fox", "River Toad", "River Toad", "River Toad"}},
        AddCase{"Middle", {"Ash Wolf", "Wall", "Moat"}, {0, 1, 1}, {"Ash Wolf", "Moat", "Wall"}},
        AddCase{"EqualNamesInterleaveInTheOrderAdded",
                {"ash wolf", "Zombie", "Ash Wolf", "ash wolf", "ASH WOLF", "angel"},
                {0, 1, 1, 2, 3, 0},
                {"angel", "ash wolf", "Ash Wolf", "ash wolf", "ASH WOLF", "Zombie"}},
        AddCase{"Empty", {}, {}, {}}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(DeckList, CopiesOfEqualNamesStayInTheOrderAdded) {
    DeckList deck(foldedLess);
    const CardPtr first = makeCard("Ash Wolf", {"Green"}, 0);
    const CardPtr second = makeCard("ash wolf", {"Green"}, 3);
    deck.add(first);
    deck.add(makeCard("Zombie", {}, -1));
    deck.add(second);
    EXPECT_EQ(deck.cards().ptrAt(0), first);
    EXPECT_EQ(deck.cards().ptrAt(1), second);
    EXPECT_EQ(deck.cards().at(1).editionIcon(), 3);
}

// The deck's own cards stay alive through addAll, even when nothing else holds their store.
TEST(DeckList, AddAllKeepsCardsOnlyTheDeckHolds) {
    DeckList deck(foldedLess);
    // The pointer made here is gone after this line, so the deck alone holds the card. Reading its
    // field after addAll shows that it was not freed.
    deck.add(makeCard("Zombie", {"Black"}, -1));
    const CardPtr angel = makeCard("Angel", {"White"}, -1);
    deck.addAll({angel.get(), angel.get()});
    EXPECT_EQ(names(deck), (std::vector<std::string>{"Angel", "Angel", "Zombie"}));
    EXPECT_EQ(deck.cards().at(2).field(0), "Black");
}

TEST(DeckList, RemoveAndClear) {
    DeckList deck(foldedLess);
    for (const char* name : {"Angel", "Moat", "Zombie"}) deck.add(makeCard(name, {}, -1));
    deck.removeAt(1);
    EXPECT_EQ(names(deck), (std::vector<std::string>{"Angel", "Zombie"}));
    // Two cards are left, so 2 is one past the end. The failed call must leave the deck as it was.
    EXPECT_THROW(deck.removeAt(2), ListIndexError);
    EXPECT_EQ(deck.count(), 2u);
    deck.clear();
    EXPECT_EQ(deck.count(), 0u);
    EXPECT_EQ(deck.add(makeCard("Moat", {}, -1)), 0u);
}

}  // namespace
}  // namespace tessar
