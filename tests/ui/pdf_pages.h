#pragma once
// Reading printed PDF pages back as pixels with poppler's tools, and finding card faces on them.

#include <QImage>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include "core/print/card_face.h"
#include "core/print/page_layout.h"

namespace tessar {

// The PDF's page count from pdfinfo; -1 when it cannot be read.
inline int pdfPageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(10000) || info.exitCode() != 0) return -1;
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Page `page` (from 1) rendered at `dpi`; a null image when pdftoppm fails.
inline QImage rasterisePage(const QString& pdf, int page, double dpi) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                  QString::number(page), QStringLiteral("-l"), QString::number(page),
                  QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    if (!render.waitForFinished(20000) || render.exitCode() != 0) return {};
    return QImage(prefix + QStringLiteral(".png"));
}

// Where the page picture lies on a rendered page: `scale` rendered pixels to one of the picture,
// its corner at `offset`.
struct Placement {
    double scale = 1;
    QPointF offset;
};

// Renderers place a stretched picture to within a pixel: ink at the centre of picture pixel
// (x, y) or next to it.
inline bool dark(const QImage& image, const Placement& at, int x, int y) {
    const int cx = static_cast<int>(at.offset.x() + (x + 0.5) * at.scale);
    const int cy = static_cast<int>(at.offset.y() + (y + 0.5) * at.scale);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(cx + dx, cy + dy) && qGray(image.pixel(cx + dx, cy + dy)) < 110)
                return true;
    return false;
}

// True when the rendered page shows a face's frame and rules with the top-left corner at
// `origin` on the page picture, and white margin around it.
inline bool faceAt(const QImage& page, Point origin, const Placement& at = {}) {
    const auto ink = [&](int dx, int dy) { return dark(page, at, origin.x + dx, origin.y + dy); };
    return ink(1, 120) && ink(173, 120) && ink(90, 1) && ink(90, 29) && ink(90, 49) &&
           ink(90, 245) && !ink(-4, 120) && !ink(90, -4) && !ink(165, 150);
}

// True when nothing is drawn in the face-sized area at `origin`.
inline bool blankAt(const QImage& page, Point origin, const Placement& at = {}) {
    for (int y = origin.y; y < origin.y + kFaceHeight; y += 2)
        for (int x = origin.x; x < origin.x + kFaceWidth; x += 2)
            if (dark(page, at, x, y)) return false;
    return true;
}

}  // namespace tessar
