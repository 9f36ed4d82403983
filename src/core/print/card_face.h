#pragma once
// How one card face is drawn: the ordered steps (template, texts with their font, place and
// clip, mana symbols) worked out from the card's fields before any drawing surface is involved.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/card.h"
#include "core/pixels/geometry.h"

namespace tessar {

inline constexpr int kFaceWidth = 176;
inline constexpr int kFaceHeight = 247;
// Rules text lines that the face keeps; later lines would lie far below its edge anyway.
inline constexpr std::size_t kMaxRulesLines = 21;

enum class FaceFont {
    Basic,       // 8 point sans serif, black
    ColourWord,  // 30 point Arial, grey RGB(120, 120, 120)
    Type,        // the basic font, underlined
};

struct FaceStep {
    enum class Kind {
        Template,     // the template picture at (0, 0)
        Text,         // text with its top-left corner at (x, y)
        CentredText,  // text at y, its left edge from CentredCostLeft of its measured width
        Symbol,       // mana symbol picture `symbol` at (x, y), opaque
    };
    Kind kind = Kind::Template;
    FaceFont font = FaceFont::Basic;
    std::string text;
    int x = 0;
    int y = 0;
    std::optional<Rect> clip;
    int symbol = -1;  // 0 black, 1 blue, 2 green, 3 red, 4 white
    bool operator==(const FaceStep&) const = default;
};

// The word printed large for a Card Color value: single letters give their colour's name,
// a value starting with X gives "Multicolor", anything else stays as it is.
std::string ColourWord(std::string_view cardColor);

// The Card Text broken into printed lines: a line ends at the first blank or CR at or after
// 30, 60, 90, ... characters (not bytes) from the start of the text; CRs are dropped. At most
// 21 lines.
std::vector<std::string> WrapCardText(std::string_view cardText);

// The left edge of the cost drawn as centred text, for a text `textWidth` pixels wide.
int CentredCostLeft(int textWidth);

// The steps of one face in drawing order. Fields are read by index in the order 0, 1, 3, 2,
// 7, 4; a card lacking one throws ListIndexError ("List index out of bounds (N)") there.
std::vector<FaceStep> CardFaceSteps(const Card& card, bool manaSymbols);

}  // namespace tessar
