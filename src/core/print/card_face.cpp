/*
 * Translates a card's fields into a list of drawing steps without measuring or painting.
 * CardFaceSteps puts the template first and appends the texts and the cost in paint order, so that
 * later steps lie over earlier ones. Nothing is kept between calls: the helpers append to the list
 * they are handed.
 */
#include "core/print/card_face.h"

#include <array>
#include <utility>

#include "core/catalogue/mana_cost.h"
#include "core/catalogue/text.h"

namespace tessar {

namespace {

constexpr int kRight = kFaceWidth - 3;  // the clip's right edge, just inside the frame
constexpr int kSymbolPitch = 16;
constexpr int kRulesLineHeight = 14;

FaceStep text(FaceFont font, std::string_view value, int x, int y, std::optional<Rect> clip) {
    FaceStep step;
    step.kind = FaceStep::Kind::Text;
    step.font = font;
    step.text = std::string(value);
    step.x = x;
    step.y = y;
    step.clip = clip;
    return step;
}

// Empty fields draw nothing, so they make no step.
void addText(std::vector<FaceStep>& steps, FaceFont font, std::string_view value, int x, int y,
             std::optional<Rect> clip) {
    if (!value.empty()) steps.push_back(text(font, value, x, y, clip));
}

// Without symbols the whole cost is one centred text; with them each character is placed by
// itself.
void addCost(std::vector<FaceStep>& steps, std::string_view cost, bool manaSymbols) {
    if (cost.empty()) return;
    if (!manaSymbols) {
        // The x of 0 is only a placeholder, as the left edge depends on a text width not known
        // here.
        FaceStep step = text(FaceFont::Basic, cost, 0, 33, Rect::fromEdges(3, 32, kRight, 48));
        step.kind = FaceStep::Kind::CentredText;
        steps.push_back(std::move(step));
        return;
    }
    // Each character takes a 16-pixel slot; the first (i = 1) starts at x = 66.
    for (std::size_t i = 1; i <= cost.size(); ++i) {
        const char c = cost[i - 1];
        const auto code = static_cast<unsigned char>(c);
        const int x = 50 + kSymbolPitch * static_cast<int>(i);
        // Codes below ':' take in the digits; 'X' lies above them and so is tested by itself. A
        // character without a symbol draws nothing but still uses up its slot: the third one
        // stands at 50 + 16 * 3 = 98 whatever came before it.
        if (code < static_cast<unsigned char>(':') || c == 'X') {
            steps.push_back(text(FaceFont::Basic, std::string_view(&c, 1), x, 34, std::nullopt));
        } else if (const int symbol = ManaSymbolOf(c); symbol != kManaBlank) {
            FaceStep step;
            step.kind = FaceStep::Kind::Symbol;
            step.symbol = symbol;
            step.x = x;
            step.y = 32;
            steps.push_back(step);
        }
    }
}

}  // namespace

std::string ColourWord(std::string_view cardColor) {
    static constexpr std::array<std::pair<char, const char*>, 8> kWords{{
        {'b', "Black"},
        {'u', "Blue"},
        {'l', "Land"},
        {'r', "Red"},
        {'g', "Green"},
        {'w', "White"},
        {'a', "Artifact"},
        {'z', "Multicolor"},
    }};
    // A single letter is looked up in either case; a lone 'x' is not in the table and falls to the
    // test below.
    if (cardColor.size() == 1) {
        for (const auto& [letter, word] : kWords)
            if (foldAscii(cardColor[0]) == letter) return word;
    }
    if (!cardColor.empty() && foldAscii(cardColor[0]) == 'x') return "Multicolor";
    return std::string(cardColor);
}

// A long word can make the next line short: when the first blank is character 65, the second line
// is already past its threshold of 60, so a blank at 67 ends it.
std::vector<std::string> WrapCardText(std::string_view cardText) {
    std::vector<std::string> lines(1);
    std::size_t position = 1;
    for (const char c : cardText) {
        if (c != '\r') lines.back() += c;
        // The bytes after the first of a UTF-8 character are no characters of their own.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        // The threshold counts from the start of the whole text, not of the line.
        if (position >= 30 * lines.size() && (c == ' ' || c == '\r')) lines.emplace_back();
        ++position;
    }
    if (lines.size() > kMaxRulesLines) lines.resize(kMaxRulesLines);
    return lines;
}

// Centres between 3 and 173: a width of 40 gives (173 - 40 - 3) / 2 + 3 = 68. A text wider than
// 170 starts left of the clip, 200 giving -12.
int CentredCostLeft(int textWidth) {
    return (kRight - textWidth - 3) / 2 + 3;
}

std::vector<FaceStep> CardFaceSteps(const Card& card, bool manaSymbols) {
    std::vector<FaceStep> steps;
    steps.push_back(FaceStep{});
    addText(steps, FaceFont::Basic, card.name(), 4, 4, Rect::fromEdges(3, 3, kRight, 19));
    addText(steps, FaceFont::ColourWord, ColourWord(card.field(0)), 4, 201,
            Rect::fromEdges(3, 200, kRight, 240));
    addCost(steps, card.field(1), manaSymbols);
    addText(steps, FaceFont::Basic, card.field(3), kFaceWidth - 25, kFaceHeight - 17,
            Rect::fromEdges(kFaceWidth - 26, kFaceHeight - 18, kRight, kFaceHeight - 4));
    addText(steps, FaceFont::Type, card.field(2), 4, 51, Rect::fromEdges(3, 50, kRight, 64));
    addText(steps, FaceFont::Basic, card.field(7), kFaceWidth - 15, 4,
            Rect::fromEdges(kFaceWidth - 16, 3, kRight, 19));
    // These lines have no clip: the one at n = 13 starts at y = 66 + 14 * 13 = 248, already below
    // the 247-pixel face.
    const std::vector<std::string> lines = WrapCardText(card.field(4));
    for (std::size_t n = 0; n < lines.size(); ++n)
        addText(steps, FaceFont::Basic, lines[n], 4, 66 + kRulesLineHeight * static_cast<int>(n),
                std::nullopt);
    return steps;
}

}  // namespace tessar
