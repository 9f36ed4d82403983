/*
 * Feeds RarityColor one table row at a time and checks the colour it gives. In the table the
 * single capital letters C, U and R get a colour of their own once blanks and control characters
 * at both ends are set aside, and other text gives Unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "core/main/rarity.h"

namespace tessar {
namespace {

using test::PrintTo;

struct RarityCase {
    const char* label;
    const char* rarity;
    RarityColour colour;
};

class RarityColorTable : public testing::TestWithParam<RarityCase> {};

TEST_P(RarityColorTable, GivesTheColour) {
    EXPECT_EQ(RarityColor(GetParam().rarity), GetParam().colour);
}

// The label becomes part of the test's name, so labels must be unique and made of letters and
// digits. "\t U\r" is cut down to "U" and gives Silver, while "R R" keeps its inner blank and
// matches nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RarityColorTable,
                         testing::Values(RarityCase{"Common", "C", RarityColour::Black},
                                         RarityCase{"Uncommon", "U", RarityColour::Silver},
                                         RarityCase{"Rare", "R", RarityColour::Yellow},
                                         RarityCase{"TrailingSpaces", "R  ", RarityColour::Yellow},
                                         RarityCase{"ControlsBothEnds", "\t U\r",
                                                    RarityColour::Silver},
                                         RarityCase{"LowerCase", "r", RarityColour::Unchanged},
                                         RarityCase{"Other", "M", RarityColour::Unchanged},
                                         RarityCase{"Empty", "", RarityColour::Unchanged},
                                         RarityCase{"InnerSpace", "R R", RarityColour::Unchanged},
                                         RarityCase{"Word", "Rare", RarityColour::Unchanged}),
                         [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tessar
