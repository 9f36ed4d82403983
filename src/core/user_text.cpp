#include "core/user_text.h"

namespace tessar {

MessagePart::MessagePart(UserMessage message)
    : kind(Kind::Message), message(std::make_shared<const UserMessage>(std::move(message))) {}

MessagePart MessagePart::fileName(std::string bytes) {
    MessagePart part(std::move(bytes));
    part.kind = Kind::FileName;
    return part;
}

std::string MessagePart::english() const {
    return kind == Kind::Message ? message->english() : text;
}

std::string UserMessage::english() const {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t number =
            text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9'
                ? static_cast<std::size_t>(text[i + 1] - '0')
                : 0;
        if (number == 0 || number > parts.size()) {
            result += text[i];
            continue;
        }
        result += parts[number - 1].english();
        ++i;
    }
    return result;
}

}  // namespace tessar
