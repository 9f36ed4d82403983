/*
 * Checks the shuffle from its random draws up to the hand a user sees. Fixed seeds pin the exact
 * cards dealt, a statistical test looks for positions that favour a card, and tables of steps
 * follow the sizes of hand and library through draws, mulligans and new hands. Since the seeds are
 * fixed, a failure repeats on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "case_name.h"
#include "core/hand/sample_hand.h"
#include "core/hand/shuffle.h"

namespace tessar {
namespace {

using test::PrintTo;

// Copies the hand into a vector, which can be compared with a list or sorted without touching the
// hand itself.
std::vector<std::size_t> handOf(const SampleHand& hand) {
    return {hand.hand().begin(), hand.hand().end()};
}

// The values follow from the engine's outputs, which the C++ standard fixes, so they are the
// same on every machine and with every standard library.
TEST(Shuffle, FixedSeedDealsFixedHands) {
    // Both the draws and the hands depend on how many engine outputs are used and in what order,
    // so a change to either alters the expected numbers even if the shuffle stays fair.
    std::mt19937_64 engine(7);
    std::vector<std::uint64_t> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(boundedDraw(engine, 1000000));
    EXPECT_EQ(draws, (std::vector<std::uint64_t>{754385, 949301, 117414, 891913, 141271}));

    EXPECT_EQ(handOf(SampleHand(10, 42)), (std::vector<std::size_t>{3, 4, 1, 2, 9, 8, 0}));
    EXPECT_EQ(handOf(SampleHand(60, 2026)), (std::vector<std::size_t>{37, 26, 41, 16, 48, 52, 3}));
}

TEST(Shuffle, BoundedDrawStaysBelowItsBound) {
    std::mt19937_64 engine(1);
    // A bound just above 2^63 rejects almost half of the outputs.
    const std::uint64_t halfPlusOne = (std::uint64_t{1} << 63) + 1;
    for (const std::uint64_t bound : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3},
                                      halfPlusOne, std::numeric_limits<std::uint64_t>::max()})
        for (int i = 0; i < 1000; ++i) ASSERT_LT(boundedDraw(engine, bound), bound) << bound;
}

TEST(Shuffle, EveryCardLandsInEveryPositionEvenly) {
    constexpr std::size_t kCards = 10;
    constexpr int kDeals = 100000;
    std::array<std::array<int, kCards>, kCards> seen{};  // [card][position]
    // The third argument deals all ten cards, so the hand shows the position of each card in the
    // whole shuffle.
    SampleHand hand(kCards, 99, kCards);
    for (int deal = 0; deal < kDeals; ++deal) {
        // The same object deals again and again. The engine runs on from one deal to the next;
        // building a new hand with the same seed would repeat one order.
        hand.newHand();
        for (std::size_t position = 0; position < kCards; ++position)
            ++seen[hand.hand()[position]][position];
    }
    // Chi-square over the ten positions of each card, 9 degrees of freedom: a fair shuffle
    // passes 46 with a chance of 1 in a million.
    const double expected = static_cast<double>(kDeals) / kCards;
    // Each card should be in each position about 100000 / 10 = 10000 times, and the squared
    // deviations are added up for each card separately.
    for (std::size_t card = 0; card < kCards; ++card) {
        double chiSquare = 0;
        for (const int count : seen[card])
            chiSquare += (count - expected) * (count - expected) / expected;
        EXPECT_LT(chiSquare, 46.0) << "card " << card;
    }
}

TEST(SampleHand, DealsDistinctCardsOfTheDeck) {
    SampleHand hand(60, 3);
    // Five draws on top of the seven dealt make the twelve cards expected below.
    for (int i = 0; i < 5; ++i) hand.draw();
    std::vector<std::size_t> cards = handOf(hand);
    ASSERT_EQ(cards.size(), 12u);
    std::sort(cards.begin(), cards.end());
    // Sorting puts equal cards side by side, so looking at neighbours is enough to find a
    // duplicate. It also makes the last card the largest index.
    EXPECT_EQ(std::adjacent_find(cards.begin(), cards.end()), cards.end());
    EXPECT_LT(cards.back(), 60u);
}

// Each step runs on the hand left by the steps before it.
enum class Step { Deal, Draw, Mulligan, NewHand };

struct HandCase {
    const char* label;
    std::size_t deckSize;
    std::vector<Step> steps;
    std::size_t inHand;
    std::size_t library;
    // The size asked for, not the number of cards received: a deck of five is dealt whole, yet its
    // deal size stays 7.
    std::size_t dealSize;
};

class SampleHandSteps : public testing::TestWithParam<HandCase> {};

TEST_P(SampleHandSteps, HandAndLibraryAfterTheSteps) {
    const HandCase& c = GetParam();
    SampleHand hand(c.deckSize, 11);
    for (const Step step : c.steps) {
        switch (step) {
            case Step::Deal:
                // Nothing to do, as the constructor has already dealt the opening hand.
                break;
            case Step::Draw:
                hand.draw();
                break;
            case Step::Mulligan:
                hand.mulligan();
                break;
            case Step::NewHand:
                hand.newHand();
                break;
        }
    }
    EXPECT_EQ(hand.hand().size(), c.inHand);
    EXPECT_EQ(hand.libraryCount(), c.library);
    EXPECT_EQ(hand.dealSize(), c.dealSize);
}

using enum Step;
// A mulligan goes by the last deal and not by the cards in hand: after two draws, nine cards
// become six. Six mulligans bring seven down to one, and the two after that change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleHandSteps,
    testing::Values(
        HandCase{"OpeningHandOfSeven", 60, {Deal}, 7, 53, 7},
        HandCase{"DrawTakesOneFromTheLibrary", 60, {Draw, Draw}, 9, 51, 7},
        HandCase{"MulliganDealsOneFewer", 60, {Mulligan}, 6, 54, 6},
        HandCase{"MulliganAfterDrawsCountsTheDeal", 60, {Draw, Draw, Mulligan}, 6, 54, 6},
        HandCase{"MulligansStopAtOne",
                 60,
                 {Mulligan, Mulligan, Mulligan, Mulligan, Mulligan, Mulligan, Mulligan, Mulligan},
                 1,
                 59,
                 1},
        HandCase{"NewHandDealsSevenAgain", 60, {Mulligan, Mulligan, NewHand}, 7, 53, 7},
        HandCase{"SmallDeckIsDealtWhole", 5, {Deal}, 5, 0, 7},
        HandCase{"DrawFromAnEmptyLibraryTakesNothing", 8, {Draw, Draw}, 8, 0, 7},
        HandCase{"MulliganOfASmallDeck", 6, {Mulligan}, 6, 0, 6},
        HandCase{"EmptyDeck", 0, {Draw, Mulligan}, 0, 0, 6}),
    [](const auto& p) { return std::string(p.param.label); });

// Eight cards less the seven dealt leave one in the library, so the first draw succeeds and the
// second finds nothing.
TEST(SampleHand, DrawTellsWhetherItTookACard) {
    SampleHand hand(8, 5);
    EXPECT_TRUE(hand.draw());
    EXPECT_FALSE(hand.draw());
}

}  // namespace
}  // namespace tessar
