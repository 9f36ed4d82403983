#include "app/cli/cli_text.h"

#include <QCoreApplication>
#include <climits>

namespace tessar {

namespace {

constexpr char kContext[] = "tessar-cli";

}  // namespace

QString cliQText(std::string_view text) {
    // The marked texts are literals, so a NUL ends each.
    return QCoreApplication::translate(kContext, std::string(text).c_str());
}

std::string cliText(std::string_view text, std::vector<MessagePart> parts) {
    const std::string translated = cliQText(text).toStdString();
    return UserMessage{translated, std::move(parts)}.english();
}

std::string cliCount(const char* text, std::uint64_t n) {
    using namespace Qt::StringLiterals;
    // Qt picks the plural form by an int; a larger count takes the form of a number ending in
    // the same six digits, whose digits then give way to its own.
    const bool large = n > INT_MAX;
    const int form = large ? 1000000000 + static_cast<int>(n % 1000000) : static_cast<int>(n);
    const QString source = QString::fromLatin1(text);
    QString shown = QCoreApplication::translate(kContext, text, nullptr, form);
    // Without a translation, the English: "(s)" is the plural's s.
    if (shown == QString(source).replace(u"%n"_s, QString::number(form)))
        shown = QString(source)
                    .replace(u"(s)"_s, n == 1 ? QString() : u"s"_s)
                    .replace(u"%n"_s, QString::number(form));
    if (large) shown.replace(QString::number(form), QString::number(n));
    return shown.toStdString();
}

}  // namespace tessar
