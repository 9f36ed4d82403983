#include "platform/text/deck_collation.h"

#include <QCollator>
#include <algorithm>

#include "platform/text/text_codec.h"

namespace tessar {

namespace {

// The C locale collates by code points, so it stands in for no locale at all: use English.
QLocale collationLocale() {
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

// A name as the order compares it. Hyphens and apostrophes weigh nothing until two names are
// otherwise equal; blanks and every other character count as the locale orders them.
struct CollatedName {
    explicit CollatedName(std::string_view name)
        : bytes(name),
          shown(toDisplay(name)),
          marked(
              std::any_of(name.begin(), name.end(), [](char c) { return c == '-' || c == '\''; })),
          unmarked(marked ? QString(shown).remove(u'-').remove(u'\'') : shown) {}

    std::string_view bytes;
    QString shown;
    bool marked;
    QString unmarked;  // without hyphens and apostrophes
};

bool collatedLess(const QCollator& collator, const CollatedName& a, const CollatedName& b) {
    // Without hyphens or apostrophes the first comparison would be the second one again.
    if (a.marked || b.marked) {
        if (const int order = collator.compare(a.unmarked, b.unmarked); order != 0)
            return order < 0;
    }
    if (const int order = collator.compare(a.shown, b.shown); order != 0) return order < 0;
    return a.bytes < b.bytes;
}

}  // namespace

NameLess deckNameLess() {
    const QCollator collator(collationLocale());
    return [collator](std::string_view a, std::string_view b) {
        return collatedLess(collator, CollatedName(a), CollatedName(b));
    };
}

NameSort deckNameSort() {
    const QCollator collator(collationLocale());
    return [collator](std::vector<std::string_view>& names) {
        std::vector<CollatedName> collated;
        collated.reserve(names.size());
        for (const std::string_view name : names) collated.emplace_back(name);
        std::sort(collated.begin(), collated.end(),
                  [&collator](const CollatedName& a, const CollatedName& b) {
                      return collatedLess(collator, a, b);
                  });
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = collated[i].bytes;
    };
}

}  // namespace tessar
