#pragma once
// The eleven columns of the card table: their order, captions and widths. The captions are also
// the keys of the spoiler format.

#include <array>
#include <cstddef>
#include <string_view>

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
    {"Card Name", 110},
    {"Card Color", 50},
    {"Mana Cost", 50},
    {"Type & Class", 75},
    {"Pow/Tou", 50},
    {"Card Text", 50},
    {"Flavor Text", 50},
    {"Artist", 50},
    {"Rarity", 40},
    {"Card #", 50},
    {"Edition", 50},
}};

// Field index (0..9, the texts after the name) of a column other than the name.
constexpr std::size_t fieldIndex(CardField column) {
    return static_cast<std::size_t>(column) - 1;
}

}  // namespace tessar
