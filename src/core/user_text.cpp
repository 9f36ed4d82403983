/*
 * Builds the English of a message by filling in its count and then its parts. A part may hold a
 * message of its own, so the work recurses through MessagePart::english until it reaches plain
 * texts.
 */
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

std::string englishCount(std::string_view text, std::uint64_t n) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "%n") {
            result += std::to_string(n);
            ++i;
        } else if (text.substr(i, 3) == "(s)") {
            if (n != 1) result += 's';
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string UserMessage::english() const {
    const std::string counted = count ? englishCount(text, *count) : std::string();
    // The view points into counted, which must live as long as the loop below.
    const std::string_view shown = count ? std::string_view(counted) : text;
    std::string result;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::size_t number =
            shown[i] == '%' && i + 1 < shown.size() && shown[i + 1] >= '1' && shown[i + 1] <= '9'
                ? static_cast<std::size_t>(shown[i + 1] - '0')
                : 0;
        // A % without a matching part stays as it stands: with two parts, "%3" is copied
        // unchanged. Inserted parts aren't scanned again, so a "%1" inside a card's name survives.
        if (number == 0 || number > parts.size()) {
            result += shown[i];
            continue;
        }
        result += parts[number - 1].english();
        ++i;
    }
    return result;
}

}  // namespace tessar
