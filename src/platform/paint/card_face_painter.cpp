#include "platform/paint/card_face_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>

#include "platform/paint/pixel_grid_image.h"
#include "platform/paint/program_font.h"
#include "platform/text/text_codec.h"

namespace tessar {

namespace {

constexpr int kSymbolSize = 16;
const QColor kColourWordGrey(120, 120, 120);

// Each printed symbol: a tinted tile with a dark rim and a small emblem, so that the five
// still tell apart on a grey-scale printer.
struct PrintSymbolLook {
    QColor tile;
    QColor emblem;
};

const std::array<PrintSymbolLook, 5> kPrintSymbols{{
    {QColor(60, 60, 60), QColor(230, 230, 230)},    // black: a face
    {QColor(70, 130, 220), QColor(255, 255, 255)},  // blue: a drop
    {QColor(40, 150, 70), QColor(255, 255, 255)},   // green: a tree
    {QColor(220, 60, 40), QColor(255, 230, 120)},   // red: a flame
    {QColor(245, 235, 190), QColor(200, 150, 30)},  // white: a sun
}};

void drawEmblem(QPainter& painter, int index, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    switch (index) {
        case 0:  // two eyes over a mouth line
            painter.drawEllipse(QRectF(4.5, 5, 2.5, 3));
            painter.drawEllipse(QRectF(9, 5, 2.5, 3));
            painter.drawRect(QRectF(5.5, 10, 5, 1.5));
            break;
        case 1: {  // a drop: a point above a round bottom
            QPainterPath drop;
            drop.moveTo(8, 3);
            drop.cubicTo(10, 7, 11.5, 8.5, 11.5, 10);
            drop.arcTo(QRectF(4.5, 6.5, 7, 7), 0, -180);
            drop.cubicTo(4.5, 8.5, 6, 7, 8, 3);
            painter.drawPath(drop);
            break;
        }
        case 2:  // a tree: a crown on a trunk
            painter.drawEllipse(QRectF(4, 3, 8, 7));
            painter.drawRect(QRectF(7, 9, 2, 4));
            break;
        case 3:  // a flame: a pointed tongue
            painter.drawPolygon(QPolygonF({QPointF(8, 2.5), QPointF(11.5, 9), QPointF(10, 13),
                                           QPointF(6, 13), QPointF(4.5, 9)}));
            break;
        case 4:  // a sun: a disc with four rays
            painter.drawEllipse(QRectF(5, 5, 6, 6));
            painter.drawRect(QRectF(7.25, 2, 1.5, 12));
            painter.drawRect(QRectF(2, 7.25, 12, 1.5));
            break;
        default:
            break;
    }
}

}  // namespace

QImage cardTemplate() {
    QImage picture(kFaceWidth, kFaceHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QColor black(Qt::black);
    // One-pixel lines as filled rectangles, so no pen geometry can move them.
    painter.fillRect(QRect(1, 1, 1, 245), black);
    painter.fillRect(QRect(173, 1, 1, 245), black);
    for (const int y : {1, 29, 49, 245}) painter.fillRect(QRect(1, y, 173, 1), black);
    return picture;
}

QImage printManaSymbol(int index) {
    if (index < 0 || index >= static_cast<int>(kPrintSymbols.size())) return {};
    const PrintSymbolLook& look = kPrintSymbols[static_cast<std::size_t>(index)];
    QImage symbol(kSymbolSize, kSymbolSize, QImage::Format_RGB32);
    symbol.fill(Qt::white);
    QPainter painter(&symbol);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(look.tile);
    painter.drawRoundedRect(QRectF(0.5, 0.5, kSymbolSize - 1, kSymbolSize - 1), 3, 3);
    drawEmblem(painter, index, look.emblem);
    return symbol;
}

QFont faceFont(FaceFont font) {
    QFont result = programFont();  // 8 point at the screen's 96 pixels per inch
    switch (font) {
        case FaceFont::Basic:
            break;
        case FaceFont::Type:
            result.setUnderline(true);
            break;
        case FaceFont::ColourWord:
            result.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
            result.setPixelSize(40);  // 30 point
            break;
    }
    return result;
}

QImage DrawCardFace(const Card& card, bool manaSymbols) {
    // Work out every step first: a card lacking a field fails before anything is drawn.
    const std::vector<FaceStep> steps = CardFaceSteps(card, manaSymbols);
    static const QImage templ = cardTemplate();
    QImage face(kFaceWidth, kFaceHeight, QImage::Format_RGB32);
    QPainter painter(&face);
    for (const FaceStep& step : steps) {
        switch (step.kind) {
            case FaceStep::Kind::Template:
                painter.drawImage(0, 0, templ);
                break;
            case FaceStep::Kind::Symbol:
                painter.drawImage(step.x, step.y, printManaSymbol(step.symbol));
                break;
            case FaceStep::Kind::Text:
            case FaceStep::Kind::CentredText: {
                const QFont font = faceFont(step.font);
                const QString text = toDisplayLine(step.text);
                painter.setFont(font);
                painter.setPen(step.font == FaceFont::ColourWord ? kColourWordGrey
                                                                 : QColor(Qt::black));
                const int x = step.kind == FaceStep::Kind::CentredText
                                  ? CentredCostLeft(painter.fontMetrics().horizontalAdvance(text))
                                  : step.x;
                if (step.clip) {
                    painter.setClipRect(toQRect(*step.clip));
                } else {
                    painter.setClipping(false);
                }
                // Top-left corner at the point; no clipping beyond the clip rectangle's.
                painter.drawText(
                    QRect(x, step.y, kFaceWidth * 4, kFaceHeight),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
                painter.setClipping(false);
                break;
            }
        }
    }
    return face;
}

QImage composePage(const CardList& deck, std::size_t first, const PageLayout& layout,
                   bool manaSymbols) {
    QImage page(layout.pageWidth, layout.pageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    for (std::size_t slot = 0; slot < layout.perPage && first + slot < deck.count(); ++slot) {
        const Point at = SlotOrigin(layout, slot);
        painter.drawImage(toQPoint(at), DrawCardFace(deck.at(first + slot), manaSymbols));
    }
    return page;
}

}  // namespace tessar
