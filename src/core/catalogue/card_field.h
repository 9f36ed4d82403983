#pragma once
// The eleven columns of the card table: their order, captions and widths. The captions are also
// the keys of the spoiler format.

#include <array>
#include <cstddef>
#include <string_view>

#include "core/user_text.h"

namespace tessar {

enum class CardField : std::size_t {
    CardName = 0,
    CardColor,
    ManaCost,
    TypeClass,
    PowTou,
    CardText,
    FlavorText,
    Artist,
    Rarity,
    CardNumber,
    Edition,
};

inline constexpr std::size_t kColumnCount = 11;

struct ColumnSpec {
    std::string_view caption;
    int width;
};

inline constexpr std::array<ColumnSpec, kColumnCount> kColumns{{
    {userText("core", "Card Name"), 110},
    {userText("core", "Card Color"), 50},
    {userText("core", "Mana Cost"), 50},
    {userText("core", "Type & Class"), 75},
    {userText("core", "Pow/Tou"), 50},
    {userText("core", "Card Text"), 50},
    {userText("core", "Flavor Text"), 50},
    {userText("core", "Artist"), 50},
    {userText("core", "Rarity"), 40},
    {userText("core", "Card #"), 50},
    {userText("core", "Edition"), 50},
}};

// Field index (0..9, the texts after the name) of a column other than the name.
constexpr std::size_t fieldIndex(CardField column) {
    return static_cast<std::size_t>(column) - 1;
}

}  // namespace tessar
