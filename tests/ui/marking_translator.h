#pragma once
// A translator that gives every text back with a mark in front, as a translation into another
// language would give it back changed: a text that reads marked came through the translation.

#include <QString>
#include <QTranslator>

namespace tessar::test {

inline constexpr char16_t kMark = u'\u2039';

class MarkingTranslator : public QTranslator {
public:
    QString translate(const char* /*context*/, const char* sourceText,
                      const char* /*disambiguation*/, int /*n*/) const override {
        return QChar(kMark) + QString::fromUtf8(sourceText);
    }
    bool isEmpty() const override { return false; }
};

}  // namespace tessar::test
