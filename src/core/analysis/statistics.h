#pragma once
// How the Statistics window counts a card list: by the beginning of its Type & Class text and
// by its trimmed rarity letter.

#include <array>
#include <string_view>

#include "core/analysis/analysis_pass.h"
#include "core/user_text.h"

namespace tessar {

// The lists in window order, by their captions.
inline constexpr std::size_t kStatisticsLists = 10;
inline constexpr std::array<std::string_view, kStatisticsLists> kStatisticsCaptions{
    userText("core", "Creatures:"), userText("core", "Instants:"),
    userText("core", "Sorceries:"), userText("core", "Enchantments:"),
    userText("core", "Artifacts:"), userText("core", "Lands:"),
    userText("core", "Else:"),      userText("core", "Rares:"),
    userText("core", "Uncommons:"), userText("core", "Commons:")};

// Each card goes into the first type list whose prefix begins its Type & Class text (else into
// "Else:") and into the rarity list of its trimmed rarity, if any. Labels are the plain counts,
// written only when every card was counted; a card too short to read stops the count there.
AnalysisPass countStatistics(const CardList& list);

// Whether the count lists the card under "Lands:"; a card too short to have a Type & Class
// field is no land.
bool countsAsLand(const Card& card);

}  // namespace tessar
