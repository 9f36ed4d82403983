#pragma once
// The spoiler lint: which file each record came from and where it started, which files were
// read as UTF-8, and the report of the cards that did not come out with exactly ten fields.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/catalogue/card.h"
#include "core/catalogue/catalogue_loader.h"
#include "core/user_text.h"

namespace tessar {

class CheckReport {
public:
    // At most this many malformed cards are listed per file; the rest are only counted.
    static constexpr std::size_t kListedPerFile = 10;

    // What the loader tells the report as it goes.
    LoadCallbacks callbacks();

    // The text of each of the report's messages (the English, or its translation).
    using ReportText = std::function<std::string(const UserMessage&)>;

    // Writes the report over the cards loaded (one per record, in order); returns the number
    // of malformed cards. A file that was started but not read ended loading with an error.
    // File names are escaped as dump escapes values, so each stays on its line.
    std::size_t write(const CardList& cards, std::ostream& out,
                      const ReportText& text = &UserMessage::english) const;

private:
    std::vector<std::string> m_files;
    // The "*.tsp" entries that are not regular files, skipped by the loader.
    std::vector<std::string> m_skipped;
    // The start line of each record and the text's encoding, for every file read.
    std::vector<std::vector<std::size_t>> m_recordLines;
    std::vector<TextEncoding> m_encodings;
};

}  // namespace tessar
