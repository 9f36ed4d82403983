#pragma once
// tessar-cli sheets: the deck's printed pages written as a PDF, one sheet a page.

#include <ostream>

#include "app/cli/sheets_writer.h"

namespace tessar {

// Refuses an output that is the deck itself or a spoiler file (status 1), then writes the
// sheets: 0, 1 for a card too short to print (named on `err`), 2 when a file cannot be read
// or written.
int runSheets(const SheetsRequest& request, std::ostream& out, std::ostream& err);

}  // namespace tessar
