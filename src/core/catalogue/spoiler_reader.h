#pragma once
// How one spoiler file's text becomes cards: its line splitting and its record machine.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"

namespace tessar {

// Splits a text into lines: a line ends at LF (a CR before it belongs to the line end), a CR
// not followed by LF is dropped, and a Ctrl-Z ends the text like the end of the file.
// The text is looked at once, 64 bytes at a time, marking where its LFs, CRs and Ctrl-Zs
// (the stops), colons and tabs are; a line's end, its first colon and its last tab are then
// found from the marks of the 64 bytes from its start, without a loop for a short line.
class LineReader {
public:
    explicit LineReader(std::string_view text);
    // The next line, or false at the end of the text. The view lives until the next call.
    bool next(std::string_view& line);
    // 1-based number of the line last returned.
    std::size_t lineNumber() const { return m_lineNumber; }
    // Whether the line last returned is a view into the text itself, living as long as the
    // text (a line with a CR dropped from it or a Ctrl-Z in it is a copy).
    bool lineIsInText() const { return !m_copied; }
    // Where the first colon and the last tab of the line last returned lie, or npos.
    std::size_t colon() const { return m_colon; }
    std::size_t lastTab() const { return m_lastTab; }

    // Where the reader stands: its text (which ends at a Ctrl-Z once one was met), the place of
    // the next line and the number of the line last returned.
    struct Place {
        std::string_view text;
        std::size_t pos;
        std::size_t lineNumber;
    };
    Place place() const { return {m_text, m_pos, m_lineNumber}; }
    // Reads on from `pos`, the start of a line at or after the place it stands at, as after
    // line `lineNumber`.
    void moveTo(std::size_t pos, std::size_t lineNumber);

private:
    // The marks of one word of 64 bytes, a bit for each byte.
    struct Marks {
        std::uint64_t stops;
        std::uint64_t colons;
        std::uint64_t tabs;
    };
    // The marks of the last two chunks of 64 words marked: enough for the 64 bytes from any
    // place at or after the line being read.
    static constexpr std::size_t kChunkWords = 64;
    static constexpr std::size_t kRingWords = 2 * kChunkWords;

    // The marks of the 64 bytes from `from` on: bit i for byte from + i (none past the end).
    Marks marksFrom(std::size_t from);
    void markChunk();
    // The first stop at or after `from`, or the end of the text.
    std::size_t stopFrom(std::size_t from);
    // The line from `start` when it does not end at `stop` as most lines do (a CR not before
    // an LF, a Ctrl-Z).
    bool nextCopied(std::size_t start, std::size_t stop, std::string_view& line);

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_lineNumber = 0;
    std::string m_scratch;
    bool m_copied = false;
    std::size_t m_colon = std::string_view::npos;
    std::size_t m_lastTab = std::string_view::npos;
    std::size_t m_markedWords = 0;  // words before this one are marked
    Marks m_ring[kRingWords];
};

// A key is a field key when it is a non-empty run of characters of one of the column captions.
bool isFieldKey(std::string_view key);

// Removes every tab, then the blanks at the start.
std::string cleanText(std::string_view value);

// Reads one spoiler file's text into a store of its own: each card with `edition` as its last
// field, `editionIcon` as its icon. A file ending inside a record keeps that card with the
// fields it got so far. The 1-based line each record starts at is appended to `recordLines`
// when one is given (the spoiler lint reports them).
std::shared_ptr<CardStore> readSpoilerCards(std::string_view text, std::string_view edition,
                                            int editionIcon,
                                            std::vector<std::size_t>* recordLines = nullptr);
// How records are read: the usual record (every key once, in the column order) on a short way
// of its own and any other by the full rules, or every record by the full rules. Both make the
// same cards; the second is there to show it.
enum class RecordRules { UsualFirst, FullOnly };

// The same, with the store made by `builder` (which keeps its buffers for the next file).
std::shared_ptr<CardStore> readSpoilerCards(std::string_view text, std::string_view edition,
                                            int editionIcon, CardStoreBuilder& builder,
                                            std::vector<std::size_t>* recordLines = nullptr,
                                            RecordRules rules = RecordRules::UsualFirst);

// Reads one spoiler file's text and appends its cards to `out`, each with `edition` as its last
// field and `editionIcon` as its icon. A file ending inside a record keeps that card with the
// fields it got so far; the start lines of its records go to `recordLines` as above.
void readSpoilerText(std::string_view text, std::string_view edition, int editionIcon,
                     CardList& out, std::vector<std::size_t>* recordLines = nullptr);

}  // namespace tessar
