#pragma once
// The deck's name order: the user locale's collation, in which letters come in alphabetical
// order whatever their case, and case and punctuation only decide between names that are
// otherwise equal, lower case first.

#include "core/deck/deck_list.h"

namespace tessar {

// Compares card names (Windows-1252 bytes); a strict weak order that never calls two different
// names equal.
NameLess deckNameLess();
// Sorts names into that order, each name made ready for the collation once.
NameSort deckNameSort();

}  // namespace tessar
