#include "platform/paint/program_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

namespace tessar {

namespace {

// Liberation Sans has Arial's metrics, which come closest to the original face's widths;
// Arimo is the same design under another name.
const QStringList kFamilies = {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                               QStringLiteral("Arial"), QStringLiteral("Arimo")};

// Liberation Sans at 11 pixels writes this text 282 pixels wide: the widths the windows were
// laid out for.
constexpr int kSampleWidth = 282;
QString widthSample() {
    return QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789");
}

}  // namespace

QFont programFont() {
    QFont font;
    font.setFamilies(kFamilies);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    if (kFamilies.contains(QFontInfo(font).family(), Qt::CaseInsensitive)) return font;
    // None of them is installed: the system's sans serif, condensed where it is wider, so that
    // every caption still fits its control.
    for (int stretch = 99;
         stretch >= 50 && QFontMetrics(font).horizontalAdvance(widthSample()) > kSampleWidth;
         --stretch)
        font.setStretch(stretch);
    return font;
}

}  // namespace tessar
