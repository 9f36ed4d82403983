#pragma once
// tessar-cli sheets: the deck's printed pages written as a PDF, one sheet a page.

#include <filesystem>
#include <optional>
#include <ostream>

namespace tessar {

struct SheetsRequest {
    std::filesystem::path deck;
    std::filesystem::path output;
    std::optional<std::filesystem::path> folder;
    bool scale = false;
    bool manaSymbols = true;
};

// Refuses an output that is the deck itself or a spoiler file (status 1), then writes the
// sheets: 0, 1 for a card too short to print (named on `err`), 2 when a file cannot be read
// or written.
int runSheets(const SheetsRequest& request, std::ostream& out, std::ostream& err);

}  // namespace tessar
