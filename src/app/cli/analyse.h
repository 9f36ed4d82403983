#pragma once
// tessar-cli analyse: a deck's Statistics, Mana slots and Deck colors lists without the windows.

#include <filesystem>
#include <ostream>

namespace tessar {

// Loads the catalogue of `folder` and the deck file as the Deck Creator does, then writes the
// deck in its order and every list of the three analysis windows, one tab-separated line each.
// Exit status: 0, 1 when a pass stopped at a card (told on `err`), 2 when a file cannot be read.
int runAnalyse(const std::filesystem::path& deckFile, const std::filesystem::path& folder,
               std::ostream& out, std::ostream& err);

}  // namespace tessar
