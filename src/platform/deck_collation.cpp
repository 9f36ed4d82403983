#include "platform/deck_collation.h"

#include <QCollator>

#include "platform/text_codec.h"

namespace tessar {

namespace {

// The C locale collates by code points, so it stands in for no locale at all: use English.
QLocale collationLocale() {
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

}  // namespace

NameLess deckNameLess() {
    QCollator byLetters(collationLocale());
    byLetters.setIgnorePunctuation(true);
    QCollator byAll(collationLocale());
    byAll.setIgnorePunctuation(false);
    return [byLetters, byAll](std::string_view a, std::string_view b) {
        const QString left = toDisplay(a);
        const QString right = toDisplay(b);
        if (const int order = byLetters.compare(left, right); order != 0) return order < 0;
        if (const int order = byAll.compare(left, right); order != 0) return order < 0;
        return a < b;
    };
}

}  // namespace tessar
