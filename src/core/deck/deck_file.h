#pragma once
// What a deck file holds, how its lines are read back, the deck name a file gives, and which
// catalogue card a line names.

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"

namespace tessar {

// Each card's name followed by CR LF, in deck order; an empty deck gives an empty text.
std::string deckFileText(const CardList& deck);

// The lines of a deck file. A line ends at LF, a CR right before it belonging to the line end;
// the last line may lack a line end, and a final LF adds no empty line.
std::vector<std::string> deckFileLines(std::string_view bytes);

// The file name without its folder, less its last four characters when it has four or more.
std::string DeckNameFromFile(std::string_view path);

// The first card of `lidef` whose name equals the line once both are trimmed of codes 0..32
// at either end and A-Z are folded to lower case; nullptr when none does.
CardPtr FindCatalogueCard(std::string_view line, const CardList& lidef);

}  // namespace tessar
