#pragma once
// What a deck file holds, how its lines are read back (one name a line or a count and a name),
// the deck name a file gives, and which catalogue card a line names.

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"
#include "core/user_error.h"

namespace tessar {

// No real deck comes near this size; a larger file is refused rather than read.
inline constexpr std::uintmax_t kMaxDeckFileBytes = std::uintmax_t{64} << 20;

// A deck file that cannot be read; the text names the file and says why.
class DeckFileError : public UserError {
public:
    using UserError::UserError;
};

// Each card's name followed by CR LF, in deck order; an empty deck gives an empty text. The
// text is in Windows-1252 when every name has its characters there (and the bytes would not
// read back as UTF-8), else in UTF-8 without a byte-order mark.
std::string deckFileText(const CardList& deck);

// The deck as count lines in deck order, each run of cards of one name as "3 Ember Drake" and
// an LF; what the deck list copies to share.
std::string deckCountLines(const CardList& deck);

// Splits a deck file into lines as its bytes arrive, holding only the unfinished line. A line
// ends at LF, a CR right before it belonging to the line end; the last line may lack a line
// end, and a final LF adds no empty line.
class DeckLineReader {
public:
    using LineFn = std::function<void(std::string_view)>;
    explicit DeckLineReader(LineFn line) : m_line(std::move(line)) {}

    void feed(std::string_view bytes);
    // Hands over the last line when the file does not end with a line end.
    void finish();

private:
    LineFn m_line;
    std::string m_pending;
};

// The file name without its folder, less its last four characters when it has four or more.
std::string DeckNameFromFile(std::string_view path);

// The first card of `lidef` whose name equals the line once both are trimmed of codes 0..32
// at either end, case ignored for every letter; nullptr when none does.
CardPtr FindCatalogueCard(std::string_view line, const CardList& lidef);

// FindCatalogueCard for many lines: the catalogue's names are normalised once, and each line
// costs one look-up. Made once per catalogue; it keeps the catalogue's cards alive. The names are
// hashed on the allowed CPUs in parts, and the table is built in shards by hash, one per thread,
// each taking its names in catalogue order so that the first card of a name is the one kept.
class CatalogueIndex {
public:
    explicit CatalogueIndex(CardList lidef);
    // The card of the catalogue that FindCatalogueCard gives, or nullptr.
    const Card* find(std::string_view line) const;

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t position = kEmpty;
    };
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    using Shard = std::vector<Slot>;  // open addressing, a power of two long

    const Shard& shardOf(std::uint64_t hash) const { return m_shards[hash >> m_shardShift]; }
    bool sameName(std::uint32_t position, const std::string& key) const;

    CardList m_lidef;
    std::vector<Shard> m_shards;
    unsigned m_shardShift = 63;
};

// The catalogue cards that the deck file's lines name, in file order (readDeckLines, the file
// read as UTF-8 or Windows-1252 as a spoiler file is); lines that name none are skipped. The file
// is opened before it is looked at, so a FIFO or a device cannot block or flood the reading:
// anything but a regular file, and a file over kMaxDeckFileBytes, is refused. Throws DeckFileError
// naming the file. The cards are those of the index's catalogue, alive while the index is.
std::vector<const Card*> readDeckFile(const std::filesystem::path& path,
                                      const CatalogueIndex& names);

// A line that names no card as a whole but reads "N Name", "Nx Name" or "N x Name" (N from 1 to
// 999, blanks around it ignored): the count and the name; nothing for any other line.
struct CountLine {
    std::size_t count;
    std::string_view name;
};
std::optional<CountLine> splitCountLine(std::string_view line);

// Whether the line is "Sideboard" in any case, with an optional colon, blanks around ignored.
bool isSideboardLine(std::string_view line);

// How many of a pasted list's lines that named no card are listed to the user.
inline constexpr std::size_t kListedUnknownLines = 10;

struct DeckLines {
    std::vector<const Card*> cards;    // in the order of the lines, a count line's copies together
    std::vector<std::string> unknown;  // the lines that named no card, blank ones left out
};

// The cards a deck list's lines name: a line naming a card as a whole is that card (a card may
// be named "1996 Champion"), else a "Sideboard" line ends the list (this deck has none), else a
// count line gives its copies; other lines (headings, comments) name none.
DeckLines readDeckLines(std::string_view text, const CatalogueIndex& index);

}  // namespace tessar
