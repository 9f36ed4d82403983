// Card faces as pixels: the template's lines, the symbol slots, the grey colour word and the
// clipping of texts at their rectangles.

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/paint/card_face_painter.h"

namespace tessar {
namespace {

bool allWhite(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) return false;
    return true;
}

bool hasInk(const QImage& image, const QRect& area) {
    return !allWhite(image, area);
}

// Card Color, Mana Cost, Type & Class, Pow/Tou, Card Text, then Flavor Text .. Edition.
QImage face(const std::string& name, const std::string& colour, const std::string& cost,
            const std::string& powTou, const std::string& text, bool symbols = true) {
    return DrawCardFace(Card(name, {colour, cost, "", powTou, text, "", "", "", "", ""}, -1),
                        symbols);
}

TEST(CardFacePainter, TemplateHasTheFrameAndTwoRules) {
    const QImage t = cardTemplate();
    ASSERT_EQ(t.size(), QSize(176, 247));
    const QColor black(Qt::black);
    for (const int y : {1, 100, 245}) {
        EXPECT_EQ(t.pixelColor(1, y), black);
        EXPECT_EQ(t.pixelColor(173, y), black);
    }
    for (const int y : {1, 29, 49, 245}) {
        EXPECT_EQ(t.pixelColor(1, y), black);
        EXPECT_EQ(t.pixelColor(90, y), black);
        EXPECT_EQ(t.pixelColor(173, y), black);
    }
    EXPECT_TRUE(allWhite(t, QRect(0, 0, 176, 1)));
    EXPECT_TRUE(allWhite(t, QRect(174, 0, 2, 247)));
    EXPECT_TRUE(allWhite(t, QRect(0, 246, 176, 1)));
    EXPECT_TRUE(allWhite(t, QRect(2, 2, 171, 27)));
    EXPECT_TRUE(allWhite(t, QRect(2, 50, 171, 195)));
}

// A name and a rules text outside Windows-1252 are drawn as they are, not as the question
// marks a Windows-1252 text would hold in their place.
TEST(CardFacePainter, TextsOutsideWindows1252AreDrawnAsTheyAre) {
    const QImage drawn = face("Страж Камня", "G", "2G", "4/4", "Ωmega — 龍");
    EXPECT_NE(drawn, face("????? ?????", "G", "2G", "4/4", "Ωmega — 龍"));
    EXPECT_NE(drawn, face("Страж Камня", "G", "2G", "4/4", "?mega — ?"));
    EXPECT_TRUE(hasInk(drawn, QRect(4, 4, 80, 20)));
}

TEST(CardFacePainter, EmptyCardIsTheBareTemplate) {
    EXPECT_EQ(face("", "", "", "", ""), cardTemplate());
}

TEST(CardFacePainter, SymbolsFillTheirSlotsOpaquely) {
    const QImage f = face("", "", "BUGRW", "", "");
    for (int k = 0; k < 5; ++k) {
        const QImage symbol = printManaSymbol(k);
        ASSERT_EQ(symbol.size(), QSize(16, 16));
        EXPECT_EQ(f.copy(66 + 16 * k, 32, 16, 16), symbol) << "slot " << k;
    }
    EXPECT_NE(printManaSymbol(1), printManaSymbol(4));
    EXPECT_TRUE(printManaSymbol(5).isNull());
}

TEST(CardFacePainter, CostWithoutSymbolsIsCentred) {
    const QImage f = face("", "", "10", "", "", false);
    int left = 176;
    int right = -1;
    for (int y = 32; y < 48; ++y)
        for (int x = 3; x < 173; ++x)
            if (f.pixelColor(x, y) != QColor(Qt::white)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2.0, 88, 3);
}

TEST(CardFacePainter, ColourWordIsGreyAndClipped) {
    const QImage f = face("", "z", "", "", "");
    bool grey = false;
    for (int y = 200; y < 240; ++y)
        for (int x = 3; x < 173; ++x) grey = grey || f.pixelColor(x, y) == QColor(120, 120, 120);
    EXPECT_TRUE(grey);
    // "Multicolor" runs past the frame; nothing of it lies right of the clip.
    EXPECT_TRUE(allWhite(f, QRect(174, 200, 2, 40)));
    EXPECT_TRUE(hasInk(f, QRect(150, 200, 23, 40)));
}

TEST(CardFacePainter, TextsStopAtTheirClipButRulesTextDoesNot) {
    const std::string longText(40, 'W');
    const QImage f = face(longText, "", "", longText, longText);
    // The name's and the power's rectangles end before x = 173 (the frame) and at y = 19.
    EXPECT_TRUE(hasInk(f, QRect(150, 3, 23, 16)));
    EXPECT_TRUE(allWhite(f, QRect(174, 3, 2, 26)));
    EXPECT_TRUE(allWhite(f, QRect(2, 19, 171, 10)));
    EXPECT_TRUE(hasInk(f, QRect(151, 230, 22, 13)));
    EXPECT_TRUE(allWhite(f, QRect(174, 229, 2, 18)));
    // The rules text has no clip: it runs to the face's own edge.
    EXPECT_TRUE(hasInk(f, QRect(174, 66, 2, 14)));
}

TEST(CardFacePainter, PagePutsFacesAtTheirSlots) {
    CardList deck;
    for (int i = 0; i < 16; ++i) deck.append(Card("C", std::vector<std::string>(10), -1));
    const PageLayout layout = PageLayoutFor(false);
    const QImage second = composePage(deck, 15, layout, true);
    ASSERT_EQ(second.size(), QSize(940, 781));
    EXPECT_EQ(second.copy(10, 10, 176, 247).pixelColor(1, 1), QColor(Qt::black));
    EXPECT_TRUE(allWhite(second, QRect(196, 0, 744, 781)));
    EXPECT_TRUE(allWhite(second, QRect(0, 267, 196, 514)));
    const QImage first = composePage(deck, 0, layout, true);
    const Point seven = SlotOrigin(layout, 7);
    EXPECT_EQ(first.copy(seven.x, seven.y, 176, 247), DrawCardFace(deck.at(7), true));
    EXPECT_TRUE(allWhite(first, QRect(seven.x - 9, seven.y, 9, 247)));
}

TEST(CardFacePainter, ShortCardThrowsTheListIndexText) {
    CardList deck;
    deck.append(Card("Short", std::vector<std::string>(7, "x"), -1));
    try {
        composePage(deck, 0, PageLayoutFor(false), true);
        FAIL() << "no error";
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (7)");
    }
}

}  // namespace
}  // namespace tessar
