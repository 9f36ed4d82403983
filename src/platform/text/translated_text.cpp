/*
 * Looks up English source texts in Qt's translations and fills in their counts and parts. The
 * fixed text is translated first, by the plural form when it carries a count, and its parts go in
 * afterwards. For a window the result is a QString whose parts are decoded by their kind; for a
 * terminal it is bytes, and the filling is left to UserMessage::english(). A message nested as a
 * part takes the same path recursively.
 */
#include "platform/text/translated_text.h"

#include <QCoreApplication>
#include <climits>
#include <string>
#include <vector>

#include "core/user_error.h"
#include "platform/text/file_name.h"

namespace tessar {

using namespace Qt::StringLiterals;

QString translatedText(std::string_view english) {
    // The core's texts are ASCII; translate() needs them NUL-terminated.
    return QCoreApplication::translate(kUserTextContext, std::string(english).c_str());
}

QString translatedCount(const char* context, std::string_view text, std::uint64_t n) {
    // Qt picks the plural form by an int; a larger count takes the form of a number ending in
    // the same six digits, whose digits then give way to its own.
    const bool large = n > INT_MAX;
    // 3000000007 asks for the form of 1000000007, which still fits an int.
    const int form = large ? 1000000000 + static_cast<int>(n % 1000000) : static_cast<int>(n);
    const std::string source(text);
    QString shown = QCoreApplication::translate(context, source.c_str(), nullptr, form);
    // Without a translation Qt hands back the source with %n filled in; englishCount() then
    // chooses between the English singular and plural.
    if (shown == QString::fromStdString(source).replace(u"%n"_s, QString::number(form)))
        return QString::fromStdString(englishCount(text, n));
    if (large) shown.replace(QString::number(form), QString::number(n));
    return shown;
}

namespace {

QString translatedFixedText(const UserMessage& message) {
    return message.count ? translatedCount(kUserTextContext, message.text, *message.count)
                         : translatedText(message.text);
}

}  // namespace

QString translatedText(const UserMessage& message, QString (*decode)(std::string_view)) {
    const QString text = translatedFixedText(message);
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // One digit is read, so "%12" is part 1 followed by a 2. A number without a part, such as
        // "%3" with two parts, stays as written, as does a % at the end.
        const int number = i + 1 < text.size() && text[i] == u'%' ? text[i + 1].digitValue() : -1;
        if (number < 1 || static_cast<std::size_t>(number) > message.parts.size()) {
            result += text[i];
            continue;
        }
        const MessagePart& part = message.parts[static_cast<std::size_t>(number) - 1];
        switch (part.kind) {
            case MessagePart::Kind::Text:
                result += decode(part.text);
                break;
            case MessagePart::Kind::FileName:
                result += qtFileName(part.text);
                break;
            case MessagePart::Kind::Message:
                result += translatedText(*part.message, decode);
                break;
        }
        // Steps over the digit as well as the %.
        ++i;
    }
    return result;
}

std::string translatedBytes(const UserMessage& message) {
    const std::string text = translatedFixedText(message).toStdString();
    // Nested messages become plain bytes first, so english() has no untranslated message left to
    // render.
    std::vector<MessagePart> parts;
    for (const MessagePart& part : message.parts)
        parts.push_back(part.kind == MessagePart::Kind::Message
                            ? MessagePart(translatedBytes(*part.message))
                            : part);
    return UserMessage{text, std::move(parts)}.english();
}

QString errorText(const UserMessage& message) {
    return translatedText(message, toDisplayLine);
}

QString errorText(const std::exception& error) {
    return errorText(messageOf(error));
}

}  // namespace tessar
