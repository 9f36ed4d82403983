#include "platform/text/deck_collation.h"

#include <QCollator>

#include "platform/text/text_codec.h"

namespace tessar {

namespace {

// The C locale collates by code points, so it stands in for no locale at all: use English.
QLocale collationLocale() {
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

// Hyphens and apostrophes weigh nothing until two names are otherwise equal; blanks and
// every other character count as the locale orders them.
QString withoutHyphensAndApostrophes(QString name) {
    name.remove(QLatin1Char('-'));
    name.remove(QLatin1Char('\''));
    return name;
}

}  // namespace

NameLess deckNameLess() {
    const QCollator collator(collationLocale());
    return [collator](std::string_view a, std::string_view b) {
        const QString left = toDisplay(a);
        const QString right = toDisplay(b);
        // Without hyphens or apostrophes the first comparison would be the second one again.
        const auto marked = [](std::string_view name) {
            return name.find_first_of("-'") != std::string_view::npos;
        };
        if (marked(a) || marked(b)) {
            if (const int order = collator.compare(withoutHyphensAndApostrophes(left),
                                                   withoutHyphensAndApostrophes(right));
                order != 0)
                return order < 0;
        }
        if (const int order = collator.compare(left, right); order != 0) return order < 0;
        return a < b;
    };
}

}  // namespace tessar
