#include "platform/text/text_codec.h"

namespace tessar {

namespace {

// The control characters U+0080..U+009F have no picture; they are what the bytes Windows-1252
// leaves undefined were read as, and show as the replacement character, as those bytes did.
QString decode(std::string_view text, char16_t lineBreak) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QChar& c : shown) {
        if (c == u'\r') {
            c = lineBreak;
        } else if (c.unicode() >= 0x80 && c.unicode() <= 0x9F) {
            c = QChar::ReplacementCharacter;
        }
    }
    return shown;
}

}  // namespace

QString toDisplay(std::string_view text) {
    return decode(text, u'\n');
}

QString toDisplayLine(std::string_view text) {
    return decode(text, u' ');
}

std::string fromDisplay(const QString& text) {
    return QString(text).replace(u'\n', u'\r').toStdString();
}

}  // namespace tessar
