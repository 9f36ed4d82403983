#pragma once
// tessar-cli sheets: the deck's printed pages written as a PDF, one sheet a page.

#include <ostream>
#include <string_view>
#include <vector>

namespace tessar {

// `args` are the command's own arguments after "sheets".
int runSheets(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

}  // namespace tessar
