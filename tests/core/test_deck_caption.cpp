/*
 * A table of cases checks the two texts that DeckCaption makes from a card count, a modified flag
 * and a deck name.
 */
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "core/deck/deck_caption.h"

namespace tessar {
namespace {

using test::PrintTo;

// One row of the table. The label becomes part of the test's name, so it must be unique and hold
// just letters and digits.
struct CaptionCase {
    const char* label;
    std::size_t count;
    bool modified;
    const char* deckName;
    const char* caption;
    const char* cardsLabel;
};

class DeckCaptionTable : public testing::TestWithParam<CaptionCase> {};

TEST_P(DeckCaptionTable, Reads) {
    const CaptionCase& c = GetParam();
    const DeckCaptionText text = DeckCaption(c.count, c.modified, c.deckName);
    EXPECT_EQ(text.caption.english(), c.caption);
    EXPECT_EQ(text.cardsLabel.english(), c.cardsLabel);
}

// A modified deck shows no name, even when it has one. An unmodified deck without a name still
// gets the "Deck name: " part, with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeckCaptionTable,
    testing::Values(CaptionCase{"ModifiedDropsTheName", 12, true, "burn",
                                "Deck Creator. Total cards in the list: 12", "12 cards"},
                    CaptionCase{"SavedShowsTheName", 40, false, "burn",
                                "Deck Creator. Total cards in the list: 40. Deck name: burn",
                                "40 cards"},
                    CaptionCase{"NoNameYet", 0, false, "",
                                "Deck Creator. Total cards in the list: 0. Deck name: ", "0 cards"},
                    CaptionCase{"ThreeCopies", 3, true, "",
                                "Deck Creator. Total cards in the list: 3", "3 cards"}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tessar
