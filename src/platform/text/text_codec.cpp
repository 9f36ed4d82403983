#include "platform/text/text_codec.h"

#include "core/catalogue/text.h"

namespace tessar {

namespace {

QString decode(std::string_view bytes) {
    return QString::fromStdString(cp1252ToUtf8(bytes));
}

}  // namespace

QString toDisplay(std::string_view bytes) {
    return decode(bytes).replace(u'\r', u'\n');
}

QString toDisplayLine(std::string_view bytes) {
    return decode(bytes).replace(u'\r', u' ');
}

std::string fromDisplay(const QString& text) {
    return utf8ToCp1252(QString(text).replace(u'\n', u'\r').toStdString());
}

}  // namespace tessar
