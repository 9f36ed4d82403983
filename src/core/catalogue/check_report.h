#pragma once
// The spoiler lint: which file each record came from and where it started, and the report of
// the cards that did not come out with exactly ten fields.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "core/catalogue/card.h"
#include "core/catalogue/spoiler_reader.h"

namespace tessar {

class CheckReport : public RecordListener {
public:
    // At most this many malformed cards are listed per file; the rest are only counted.
    static constexpr std::size_t kListedPerFile = 10;

    void fileStarting(const std::string& fileName);
    void recordStarted(std::size_t line) override;

    // Writes the report over the cards loaded (one per record, in order); returns the number
    // of malformed cards. `stopped`: loading ended with an error at the last file started.
    std::size_t write(const CardList& cards, bool stopped, std::ostream& out) const;

private:
    struct Record {
        std::size_t file;
        std::size_t line;
    };
    std::vector<std::string> m_files;
    std::vector<Record> m_records;
};

}  // namespace tessar
