#include "platform/paint/program_font.h"

#include <QStringList>

namespace tessar {

QFont programFont() {
    QFont font;
    // Liberation Sans has Arial's metrics, which come closest to the original face's widths.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

}  // namespace tessar
