/*
 * Checks the exact chances of opening hands and later turns against a count of every possible
 * hand. Small decks are enumerated as bit sets, the hands are grouped by how many marked cards
 * they hold, and the resulting fractions must equal the computed ones with no tolerance. Whole
 * decks are then checked for how cards are grouped into lands and names, and the percentages for
 * how they are rounded.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "analysis_cards.h"
#include "case_name.h"
#include "core/hand/hand_odds.h"

namespace tessar {
namespace {

using test::PrintTo;

// Goes through every hand of `seen` cards of a deck of `deckSize` (at most 63) whose first
// `marked` cards are marked, and counts the hands by how many marked cards they hold.
std::vector<std::uint64_t> handsByMarked(unsigned deckSize, unsigned marked, unsigned seen) {
    // One slot for each possible number of marked cards, from 0 to seen, so callers may index by
    // any count up to the hand size.
    std::vector<std::uint64_t> hands(seen + 1, 0);
    // Bit i stands for card i, and the marked cards are the lowest bits. With 3 marked cards the
    // mask is 0b111.
    const std::uint64_t markedCards = (std::uint64_t{1} << marked) - 1;
    // The first number that needs a bit beyond the deck. The loop starts at the smallest number
    // with seen bits and rises, so reaching this value means that every hand has been visited.
    const std::uint64_t end = std::uint64_t{1} << deckSize;
    // Gosper's hack: the next larger number with as many bits set.
    for (std::uint64_t hand = (std::uint64_t{1} << seen) - 1; hand < end;) {
        ++hands[static_cast<std::size_t>(std::popcount(hand & markedCards))];
        // There is exactly one empty hand, and it is already counted. Going on would divide by its
        // lowest set bit, which is zero.
        if (hand == 0) break;
        const std::uint64_t lowest = hand & (0 - hand);
        const std::uint64_t ripple = hand + lowest;
        // Moves one bit up and packs the ones below it at the bottom. From 0b0110 the lowest bit
        // is 0b0010 and ripple 0b1000; the changed bits 0b1110 shifted by 2 give 0b0011, divided
        // by 2 give 1, and the next hand is 0b1001.
        hand = ripple | (((hand ^ ripple) >> 2) / lowest);
    }
    return hands;
}

std::uint64_t total(const std::vector<std::uint64_t>& hands) {
    std::uint64_t sum = 0;
    for (const std::uint64_t n : hands) sum += n;
    return sum;
}

Chance ratio(const mpz_class& hands, const mpz_class& all) {
    Chance chance(hands, all);
    // GMP compares fractions correctly only in lowest terms, and it does not reduce one built from
    // two numbers by itself. The count of all hands must not be zero.
    chance.canonicalize();
    return chance;
}

struct OddsCase {
    const char* label;
    unsigned deckSize;
    unsigned marked;  // lands, or copies of a card
    unsigned handSize;
};

class OpeningOdds : public testing::TestWithParam<OddsCase> {};

TEST_P(OpeningOdds, ExactlyKMatchesEveryHandCounted) {
    const OddsCase& c = GetParam();
    const std::vector<std::uint64_t> hands = handsByMarked(c.deckSize, c.marked, c.handSize);
    const mpz_class all = total(hands);
    Chance sum = 0;
    for (unsigned k = 0; k <= c.handSize; ++k) {
        const Chance chance = exactlyChance(c.deckSize, c.marked, c.handSize, k);
        EXPECT_EQ(chance, ratio(hands[k], all)) << "k = " << k;
        sum += chance;
    }
    // The chances are exact fractions, so their sum has to be 1 itself and not merely close to it.
    EXPECT_EQ(sum, 1);
    // At least one marked card is everything but the hands with none, hence the total less
    // hands[0].
    EXPECT_EQ(atLeastOneChance(c.deckSize, c.marked, c.handSize), ratio(all - hands[0], all));
}

// Full decks of 40 and 60 are counted with smaller hands, where every hand can be gone through.
INSTANTIATE_TEST_SUITE_P(
    Decks, OpeningOdds,
    testing::Values(OddsCase{"NoLands", 20, 0, 7}, OddsCase{"AllLands", 20, 20, 7},
                    OddsCase{"SeventeenOfForty", 40, 17, 7},
                    OddsCase{"TwentyFourOfSixty", 60, 24, 4}, OddsCase{"OneCopy", 30, 1, 7},
                    OddsCase{"FourCopies", 30, 4, 7}, OddsCase{"HandIsTheDeck", 7, 3, 7},
                    OddsCase{"SingleCard", 1, 1, 1}),
    [](const auto& p) { return std::string(p.param.label); });

class TurnOdds : public testing::TestWithParam<OddsCase> {};

TEST_P(TurnOdds, ByTurnMatchesEveryHandCountedAndSecondIsOneDrawAhead) {
    const OddsCase& c = GetParam();
    const TurnChances turns = turnChances(c.deckSize, c.marked, c.handSize);
    for (std::size_t t = 0; t < kOddsTurns; ++t) {
        // Turn t + 1 going first has seen the hand and t draws, the whole deck at most.
        const unsigned seen = std::min(c.deckSize, c.handSize + static_cast<unsigned>(t));
        const std::vector<std::uint64_t> hands = handsByMarked(c.deckSize, c.marked, seen);
        const mpz_class all = total(hands);
        EXPECT_EQ(turns.first[t], ratio(all - hands[0], all)) << "turn " << t + 1;
        // Going second adds a draw on the first turn, so its chance equals that of the next turn
        // going first. The last turn has no next entry to compare with and is checked after the
        // loop.
        if (t + 1 < kOddsTurns) {
            EXPECT_EQ(turns.second[t], turns.first[t + 1]) << "turn " << t + 1;
        }
    }
    EXPECT_EQ(turns.second[kOddsTurns - 1],
              atLeastOneChance(c.deckSize, c.marked, c.handSize + kOddsTurns));
}

INSTANTIATE_TEST_SUITE_P(Decks, TurnOdds,
                         testing::Values(OddsCase{"OneCopy", 22, 1, 7},
                                         OddsCase{"FourCopies", 22, 4, 7},
                                         OddsCase{"DeckSeenBeforeTurnTen", 12, 2, 7},
                                         OddsCase{"NotInTheDeck", 22, 0, 7}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(DeckOdds, LandsAreWhatStatisticsCountsAndCardsAreByName) {
    // Eight cards, with one name in two letter cases and several types that contain the word Land,
    // so that both ways of grouping are put to the test.
    const CardList deck = cardList({{"Forest", "", "Land", ""},
                                    {"Ogre", "2R", "Creature - Ogre", ""},
                                    {"Forest", "", "Land", ""},
                                    {"Peak", "", "Snow Land", ""},
                                    {"Works", "", "Artifact Land", ""},
                                    {"Bog", "", "Land", "", 2},
                                    {"Ogre", "2R", "Creature - Ogre", ""},
                                    {"ogre", "2R", "Creature - Ogre", ""}});
    const DeckOdds odds = deckOdds(deck, 3);
    // Two lands (the two Forests): "Snow Land" and "Artifact Land" count elsewhere, and a card
    // too short to have a type is no land.
    ASSERT_EQ(odds.lands.size(), 4u);
    for (std::size_t k = 0; k < odds.lands.size(); ++k)
        EXPECT_EQ(odds.lands[k], exactlyChance(8, 2, 3, k)) << k;
    // The range ends at the hand size when that is below four. With two lands in eight cards,
    // lands[3] is 0 and lands[2] is 6 / 56.
    EXPECT_EQ(odds.twoToFourLands, odds.lands[2] + odds.lands[3]);

    std::vector<std::string> names;
    std::vector<std::size_t> copies;
    for (const CardOdds& card : odds.cards) {
        names.emplace_back(card.name);
        copies.push_back(card.copies);
        EXPECT_EQ(card.turns.first[0], atLeastOneChance(8, card.copies, 3)) << card.name;
    }
    // Names keep the order of their first appearance in the deck, and "Ogre" and "ogre" stay
    // apart.
    EXPECT_EQ(names, (std::vector<std::string>{"Forest", "Ogre", "Peak", "Works", "Bog", "ogre"}));
    EXPECT_EQ(copies, (std::vector<std::size_t>{2, 2, 1, 1, 1, 1}));
    EXPECT_EQ(copiesNamed(deck, "Ogre"), 2u);
    EXPECT_EQ(copiesNamed(deck, "Angel"), 0u);
}

TEST(DeckOdds, EmptyDeckAndSixtyCards) {
    const DeckOdds odds = deckOdds(CardList(), 7);
    // An empty deck deals nothing: no lands for sure.
    EXPECT_EQ(odds.lands[0], 1);
    EXPECT_EQ(odds.twoToFourLands, 0);
    EXPECT_TRUE(odds.cards.empty());

    std::vector<TestCard> cards(60, {"Spell", "1", "Sorcery", ""});
    // Replaces the first 24 of the 60 spells, which leaves a deck of 24 lands and 36 other cards.
    for (std::size_t i = 0; i < 24; ++i) cards[i] = {"Land", "", "Land", ""};
    const DeckOdds sixty = deckOdds(cardList(cards), 7);
    EXPECT_EQ(percentText(sixty.twoToFourLands), "77.5");
    EXPECT_EQ(percentText(sixty.lands[0]), "2.2");
}

struct PercentCase {
    const char* label;
    long num;
    long den;
    const char* text;
};

class PercentText : public testing::TestWithParam<PercentCase> {};

// Halves go up at the tenth: 1 / 2000 is 0.05 % and shows 0.1, while 1 / 2001 is just less and
// shows 0.0. In the same way 99.995 % shows 100.0, but 99.945 % shows 99.9.
TEST_P(PercentText, OneDecimalRoundedHalfUp) {
    const PercentCase& c = GetParam();
    Chance chance(c.num, c.den);
    chance.canonicalize();
    EXPECT_EQ(percentText(chance), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PercentText,
    testing::Values(PercentCase{"Never", 0, 1, "0.0"}, PercentCase{"Always", 1, 1, "100.0"},
                    PercentCase{"OneEighth", 1, 8, "12.5"}, PercentCase{"OneThird", 1, 3, "33.3"},
                    PercentCase{"TwoThirds", 2, 3, "66.7"},
                    PercentCase{"HalfATenthRoundsUp", 1, 2000, "0.1"},
                    PercentCase{"JustBelowHalfATenth", 1, 2001, "0.0"},
                    PercentCase{"AlmostAlwaysShowsAlways", 19999, 20000, "100.0"},
                    PercentCase{"JustBelowThat", 19989, 20000, "99.9"}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tessar
