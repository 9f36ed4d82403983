#pragma once
// Which cards of the shown list the name search finds, how tall its drop list opens, and which
// card a chosen drop list entry stands for.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"
#include "core/parallel/work_parts.h"

namespace tessar {

inline constexpr int kSearchBegins = 0;    // "Name begins with the text"
inline constexpr int kSearchContains = 1;  // "Text is in the name"

inline constexpr int kDropListHeightBegins = 70;
inline constexpr int kDropListHeightContains = 78;

// Mode 0: the name begins with the text; any other mode: the text is anywhere in the name.
// Case is ignored for every letter (containsFolded, startsWithFolded); an empty text never
// matches.
bool NameMatches(std::string_view name, std::string_view text, int mode);

// Positions of the matching cards, in list order.
std::vector<std::size_t> matchingPositions(const CardList& list, std::string_view text, int mode);

// What the names of a list hold, a word per name read instead of the name: for each ASCII
// letter, digit and the space whether a character of the name folds to it (the other ASCII
// characters share a few bits), and the ASCII character its first character folds to.
class NameKeys {
public:
    NameKeys() = default;
    // Made in parts on the allowed threads.
    explicit NameKeys(const CardList& list);

    // The key of a name, or of any other text read the same way.
    static std::uint64_t keyOf(std::string_view text);

    // The stamp of the list they were made from, 0 for none.
    std::uint64_t stamp() const { return m_stamp; }

    // A text of ASCII characters as the keys see it.
    struct Text {
        std::uint64_t bits;
        std::uint64_t first;
        // Whether the keys alone tell a name that matches from one that does not.
        bool decisive;
    };
    static Text textKey(std::string_view asciiText);

    // The keys, one per position of the list.
    const std::uint64_t* data() const { return m_keys.data(); }

    // False when the name of this key cannot match the ASCII text in the mode; true when it
    // may, and when it does if the text's key is decisive.
    static bool mayMatch(std::uint64_t key, const Text& text, int mode) {
        if ((text.bits & ~key & kCharacterBits) != 0) return false;
        return mode != kSearchBegins || (key & kFirstBits) == text.first;
    }

private:
    static constexpr int kFirstShift = 56;
    static constexpr std::uint64_t kCharacterBits = (std::uint64_t{1} << kFirstShift) - 1;
    static constexpr std::uint64_t kFirstBits = ~kCharacterBits;

    std::vector<std::uint64_t> m_keys;
    std::uint64_t m_stamp = 0;
};

// The search of the name box over the shown list, as the user types. A text that only grew
// since the last search of the same list in the same mode can only match some of the cards the
// shorter text matched, so only those are looked at again; the matches of each shorter text
// typed on the way are kept, so that Backspace back to one of them looks at no card.
class NameSearch {
public:
    // Positions of the matching cards of `list`, in list order (matchingPositions).
    const std::vector<std::size_t>& find(const CardList& list, std::string_view text, int mode);
    // Makes the keys of the list's names now, which the first search of the list would
    // otherwise make. The keys of the last two lists searched are kept.
    void prepare(const CardList& list);

private:
    struct Step {
        std::string text;
        std::vector<std::size_t> positions;
    };

    // Each step's text begins with the text of the step before; the last is the latest search.
    std::vector<Step> m_steps;
    // The room of steps dropped, for the next ones.
    std::vector<std::vector<std::size_t>> m_spare;
    PositionScan m_scan;
    // The keys of the list searched last first.
    NameKeys m_keys[2];
    int m_mode = -1;
    std::uint64_t m_listStamp = 0;
};

// Height of the drop list once something matched.
int dropListHeight(int mode);

// The position of the last card of the list whose name equals `name` byte for byte.
std::optional<std::size_t> lastPositionNamed(const CardList& list, std::string_view name);

// `entries` are the cards behind the drop list's rows. The chosen row stands for the card of
// rank m among the cards of `lv1` bearing exactly its name, m being the number of rows above it
// with that name; the last such card when `lv1` holds fewer, none when it holds none.
std::optional<std::size_t> cardForDropEntry(const CardList& lv1, const CardList& entries,
                                            std::size_t entry);

}  // namespace tessar
