#include "platform/text/translated_text.h"

#include <QCoreApplication>
#include <string>

#include "core/user_error.h"
#include "platform/text/file_name.h"

namespace tessar {

QString translatedText(std::string_view english) {
    // The core's texts are ASCII; translate() needs them NUL-terminated.
    return QCoreApplication::translate(kUserTextContext, std::string(english).c_str());
}

QString translatedText(const UserMessage& message, QString (*decode)(std::string_view)) {
    const QString text = translatedText(message.text);
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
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
        ++i;
    }
    return result;
}

QString errorText(const UserMessage& message) {
    return translatedText(message, toDisplayLine);
}

QString errorText(const std::exception& error) {
    return errorText(messageOf(error));
}

}  // namespace tessar
