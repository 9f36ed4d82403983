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
// Only A-Z fold to lower case; an empty text never matches.
bool NameMatches(std::string_view name, std::string_view text, int mode);

// Positions of the matching cards, in list order.
std::vector<std::size_t> matchingPositions(const CardList& list, std::string_view text, int mode);

// The search of the name box over the shown list, as the user types. A text that only grew
// since the last search of the same list in the same mode can only match some of the cards the
// shorter text matched, so only those are looked at again; the matches of each shorter text
// typed on the way are kept, so that Backspace back to one of them looks at no card.
class NameSearch {
public:
    // Positions of the matching cards of `list`, in list order (matchingPositions).
    const std::vector<std::size_t>& find(const CardList& list, std::string_view text, int mode);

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
