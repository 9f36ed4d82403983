/*
 * Paints the program's pictures with QPainter, so no image files are needed. The mana symbols and
 * the banner have fixed sizes, while the icon is described once on a 64 x 64 grid and scaled to
 * the size asked for; programIcon gathers three such renderings into one QIcon.
 */
#include "platform/paint/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <array>

#include "core/main/overlay_layout.h"

namespace tessar {

namespace {

constexpr int kManaSymbolSize = 12;

struct ManaLook {
    char letter;
    QColor disc;
    QColor ink;
};

// The order is the interface: manaSymbol uses its index directly as the place in this table.
const std::array<ManaLook, 5> kManaLooks{{
    {'B', QColor(40, 40, 40), Qt::white},
    {'U', QColor(30, 90, 200), Qt::white},
    {'G', QColor(20, 140, 50), Qt::white},
    {'R', QColor(210, 40, 30), Qt::white},
    {'W', QColor(250, 245, 220), Qt::black},
}};

}  // namespace

QPixmap manaSymbol(int index) {
    if (index < 0 || index >= static_cast<int>(kManaLooks.size())) return {};
    const ManaLook& look = kManaLooks[static_cast<std::size_t>(index)];
    QPixmap symbol(kManaSymbolSize, kManaSymbolSize);
    symbol.fill(Qt::transparent);
    QPainter painter(&symbol);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
    painter.setBrush(look.disc);
    // The half-pixel inset centres the 1-pixel pen on 0.5 and 11.5, so the rim fills the outermost
    // pixels without being cut off.
    painter.drawEllipse(QRectF(0.5, 0.5, kManaSymbolSize - 1, kManaSymbolSize - 1));
    QFont font(QStringLiteral("Arial"));
    // A size in pixels keeps the letter fitting the 12-pixel disc whatever the screen's
    // resolution.
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(look.ink);
    painter.drawText(symbol.rect(), Qt::AlignCenter, QString(QChar::fromLatin1(look.letter)));
    return symbol;
}

QImage loadingBanner() {
    QImage banner(kLoadingBannerWidth, kLoadingBannerHeight, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, banner.width(), 0);
    gradient.setColorAt(0.0, QColor(10, 10, 70));
    gradient.setColorAt(0.5, QColor(80, 20, 120));
    gradient.setColorAt(1.0, QColor(10, 10, 70));
    QPainter painter(&banner);
    painter.fillRect(banner.rect(), gradient);
    return banner;
}

QImage programIconImage(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are in 64ths of the icon: at size 32 the factor is 0.5, and a card 36
    // wide covers 18 pixels.
    painter.scale(size / 64.0, size / 64.0);

    // Two overlapping cards, the front one with a lens over a list of lines.
    painter.setPen(QPen(QColor(20, 20, 60), 2));
    painter.setBrush(QColor(128, 128, 192));
    // The save and restore confine the shifted origin and the tilt to the back card; the front
    // card and the lens use the plain grid.
    painter.save();
    painter.translate(32, 32);
    painter.rotate(-12);
    painter.drawRoundedRect(QRectF(-20, -26, 36, 50), 4, 4);
    painter.restore();

    painter.setBrush(QColor(250, 248, 235));
    painter.drawRoundedRect(QRectF(20, 8, 36, 50), 4, 4);
    painter.setPen(QPen(QColor(128, 128, 255), 3, Qt::SolidLine, Qt::RoundCap));
    for (int y = 18; y <= 42; y += 8) painter.drawLine(QPointF(26, y), QPointF(50, y));

    painter.setPen(QPen(QColor(0, 0, 128), 4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(QColor(255, 255, 255, 120));
    painter.drawEllipse(QPointF(30, 40), 11, 11);
    // The handle starts about 11.3 units from the lens centre (30, 40), just at the rim of radius
    // 11.
    painter.drawLine(QPointF(38, 48), QPointF(48, 58));
    return icon;
}

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 32, 64}) icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}

}  // namespace tessar
