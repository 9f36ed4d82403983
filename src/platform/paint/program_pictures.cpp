#include "platform/paint/program_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace tessar {

namespace {

// "Tessar" in joined strokes, in a 200 x 50 box before the slant.
QPainterPath letteringStrokes() {
    QPainterPath path;
    // T: a wavy bar and a stem ending in a hook.
    path.moveTo(18, 15);
    path.cubicTo(30, 6, 52, 16, 74, 8);
    path.moveTo(48, 11);
    path.cubicTo(47, 24, 44, 36, 36, 41);
    path.cubicTo(30, 45, 24, 41, 27, 36);
    // e
    path.moveTo(52, 34);
    path.cubicTo(60, 33, 66, 26, 62, 23);
    path.cubicTo(56, 20, 50, 32, 54, 38);
    path.cubicTo(57, 42, 64, 40, 70, 34);
    // s, twice
    for (const int x : {70, 86}) {
        path.moveTo(x, 34);
        path.cubicTo(x + 4, 30, x + 7, 26, x + 8, 22);
        path.cubicTo(x + 11, 28, x + 14, 36, x + 6, 40);
        path.cubicTo(x + 2, 42, x - 1, 38, x + 2, 37);
        path.moveTo(x + 8, 40);
        path.cubicTo(x + 12, 39, x + 14, 37, x + 16, 34);
    }
    // a
    path.moveTo(118, 25);
    path.cubicTo(112, 20, 102, 28, 104, 36);
    path.cubicTo(106, 42, 114, 38, 118, 28);
    path.moveTo(119, 23);
    path.cubicTo(117, 30, 116, 38, 119, 40);
    path.cubicTo(122, 41, 126, 37, 128, 34);
    // r, with the flourish running out under the word
    path.moveTo(128, 34);
    path.cubicTo(131, 30, 132, 26, 131, 23);
    path.cubicTo(134, 24, 138, 23, 141, 22);
    path.moveTo(133, 25);
    path.cubicTo(133, 32, 132, 37, 131, 41);
    path.moveTo(141, 22);
    path.cubicTo(150, 28, 156, 40, 150, 44);
    path.cubicTo(130, 49, 70, 47, 40, 45);
    return path;
}

}  // namespace

QImage aboutPicture() {
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    QPainter painter(&picture);
    // The silhouette is drawn without smoothing so that its edge is a clean staircase.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 96));
    QPainterPath silhouette;
    silhouette.addRoundedRect(QRectF(20, 60, 260, 134), 24, 24);
    silhouette.addEllipse(QPointF(150, 62), 56, 56);
    silhouette.setFillRule(Qt::WindingFill);
    painter.drawPath(silhouette.simplified());

    painter.setRenderHint(QPainter::Antialiasing);
    // A fanned pair of cards under a lens.
    painter.setPen(QPen(QColor(20, 20, 60), 2));
    for (const qreal angle : {-14.0, 10.0}) {
        painter.save();
        painter.translate(150, 70);
        painter.rotate(angle);
        painter.setBrush(angle < 0 ? QColor(128, 128, 192) : QColor(250, 248, 235));
        painter.drawRoundedRect(QRectF(-22, -34, 44, 62), 5, 5);
        painter.restore();
    }
    painter.setPen(QPen(QColor(128, 128, 255), 3, Qt::SolidLine, Qt::RoundCap));
    for (int y = 52; y <= 84; y += 10) painter.drawLine(QPointF(142, y), QPointF(168, y));
    painter.setPen(QPen(QColor(255, 220, 90), 5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(QPointF(140, 82), 18, 18);
    painter.drawLine(QPointF(153, 95), QPointF(168, 110));
    // The band the texts and the button stand on.
    painter.setPen(QPen(QColor(128, 128, 255), 1));
    painter.setBrush(QColor(40, 40, 140));
    painter.drawRoundedRect(QRectF(96, 143, 132, 52), 8, 8);
    return picture;
}

QImage letteringPicture() {
    QImage picture(200, 50, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // No smoothing: the picture keeps to its two colours.
    painter.setTransform(QTransform(1, 0, -0.25, 1, 30, 0));
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(letteringStrokes());
    return picture;
}

}  // namespace tessar
