/*
 * Sorts decks by card type and by rarity in one pass and compares the result as text through
 * expectPass. Each card that is read in full gets exactly one type list, with Else for the
 * leftovers, and at most one rarity list, so the first seven labels add up to the deck size and
 * the last three need not. The type is handled before the rarity, which shows when a card is too
 * short for both.
 */
#include <gtest/gtest.h>

#include "analysis_cards.h"
#include "case_name.h"
#include "core/analysis/statistics.h"

namespace tessar {
namespace {

using test::PrintTo;

class CountStatistics : public testing::TestWithParam<PassCase> {};

TEST_P(CountStatistics, SortsByTypeAndRarity) {
    expectPass(countStatistics, GetParam());
}

// Types are matched by how they begin, with case and leading spaces significant: Creat is enough
// for Creatures, while creature and a type starting with a space fall into Else, and Artifact
// Creature counts only as an artifact. Rarity is trimmed first but must then equal a single
// capital, so u, Rare and R1 count for none. An empty deck still gets zeros as labels, whereas a
// stop leaves all ten labels alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountStatistics,
    testing::Values(
        PassCase{"Empty", {}, "", "0 0 0 0 0 0 0 0 0 0", ""},
        PassCase{"FourCopies",
                 {{"Ogre", "2R", "Creature - Ogre", "C"},
                  {"Ogre", "2R", "Creature - Ogre", "C"},
                  {"Ogre", "2R", "Creature - Ogre", "C"},
                  {"Ogre", "2R", "Creature - Ogre", "C"}},
                 "Creatures: Ogre,Ogre,Ogre,Ogre; Commons: Ogre,Ogre,Ogre,Ogre",
                 "4 0 0 0 0 0 0 0 0 4",
                 ""},
        PassCase{"EachPrefix",
                 {{"A", "", "Creat", ""},
                  {"B", "", "Instant", ""},
                  {"C", "", "Sorcery", ""},
                  {"D", "", "Enchant World", ""},
                  {"E", "", "Artifact", ""},
                  {"F", "", "Land", ""}},
                 "Creatures: A; Instants: B; Sorceries: C; Enchantments: D; Artifacts: E; "
                 "Lands: F",
                 "1 1 1 1 1 1 0 0 0 0",
                 ""},
        PassCase{"FirstWordDecides",
                 {{"Golem", "4", "Artifact Creature", ""},
                  {"Works", "", "Artifact Land", ""},
                  {"Peak", "", "Snow Land", ""},
                  {"Imp", "B", "creature", ""},
                  {"Elf", "G", " Creature", ""}},
                 "Artifacts: Golem,Works; Else: Peak,Imp,Elf",
                 "0 0 0 0 2 0 3 0 0 0",
                 ""},
        PassCase{"RarityTrimmedAndExact",
                 {{"A", "", "Land", " R "},
                  {"B", "", "Land", "U "},
                  {"C", "", "Land", "\tC\r"},
                  {"D", "", "Land", "u"},
                  {"E", "", "Land", "Rare"},
                  {"F", "", "Land", "R1"},
                  {"G", "", "Land", ""}},
                 "Lands: A,B,C,D,E,F,G; Rares: A; Uncommons: B; Commons: C",
                 "0 0 0 0 0 7 0 1 1 1",
                 ""},
        // A card with its type but no rarity is already listed by type when the count stops.
        PassCase{"StopsAtRarityOfShortCard",
                 {{"A", "R", "Instant", "C"},
                  {"Short", "R", "Instant", "", 3},
                  {"After", "R", "Instant", "C"}},
                 "Instants: A,Short; Commons: A",
                 "- - - - - - - - - -",
                 "stopped at 1: List index out of bounds (7)"},
        PassCase{"StopsAtTypeOfShortCard",
                 {{"A", "R", "Instant", "C"}, {"Short", "R", "", "", 2}},
                 "Instants: A; Commons: A",
                 "- - - - - - - - - -",
                 "stopped at 1: List index out of bounds (2)"}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tessar
