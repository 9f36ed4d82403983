#pragma once
// How the Mana slots window lays a deck out: each card's slot from its Mana Cost text, and
// each slot's share of the laid-out cards as a whole percentage.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/analysis/analysis_pass.h"
#include "core/user_error.h"
#include "core/user_text.h"

namespace tessar {

// A cost character that is below ':' yet neither a digit nor '/': "'%s' is not a valid integer
// value" with the character in place of %s, whichever byte it is.
class ConversionError : public UserError {
public:
    explicit ConversionError(char c);
};

inline constexpr int kSlotX = -2;       // the cost holds an X
inline constexpr int kSlotNoCost = -1;  // no cost: empty, only zeros, or the word land

// The slot value of a Mana Cost text: its total (digits add their value, every other symbol 1),
// or kSlotX / kSlotNoCost; never 0. Throws ConversionError.
int ManaSlotOf(std::string_view cost);

// count * 100 / total rounded to the nearest whole number, halves to the even one; total > 0.
long long slotPercent(std::size_t count, std::size_t total);

// The lists in output order, by their captions.
inline constexpr std::size_t kManaLists = 10;
inline constexpr std::array<std::string_view, kManaLists> kManaCaptions{
    userText("core", "1 mana:"), userText("core", "2 mana:"),   userText("core", "3 mana:"),
    userText("core", "4 mana:"), userText("core", "5 mana:"),   userText("core", "6 mana:"),
    userText("core", "7 mana:"), userText("core", "> 7 mana:"), userText("core", "X mana:"),
    userText("core", "Lands:")};
inline constexpr std::size_t kOverSevenList = 7;
inline constexpr std::size_t kXList = 8;
inline constexpr std::size_t kLandsList = 9;

// Labels ("50%") are written only when every card was laid out and at least one went into a
// slot; a conversion error or a card too short to read stops the layout there.
AnalysisPass layOutMana(const CardList& deck);

}  // namespace tessar
