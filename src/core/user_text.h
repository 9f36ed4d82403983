#pragma once
// The texts of the core that a window shows. A fixed English text is marked with userText: the
// core uses it as it stands, the translators' template lists it (lupdate reads userText as
// QT_TRANSLATE_NOOP) and the Qt layer looks it up when it shows it
// (platform/text/translated_text.h). A text with variable parts is a UserMessage: the marked
// English with %1, %2, ... where the parts go, so a translation can put them where its
// language wants them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessar {

// The one translation context of the core's texts.
inline constexpr const char* kUserTextContext = "core";

constexpr std::string_view userText(const char* /*context*/, std::string_view english) {
    return english;
}
// A text of a count, "%n card(s)": the translation has a form for each plural of its language
// (lupdate reads userCount as QT_TRANSLATE_N_NOOP).
constexpr std::string_view userCount(const char* /*context*/, std::string_view english) {
    return english;
}

struct UserMessage;

// A part of a message: a text (a card's, a number, the system's words), a file name (bytes as
// the file system holds them, shown as a file name is) or a message of its own, translated too.
struct MessagePart {
    enum class Kind { Text, FileName, Message };

    MessagePart(std::string text) : text(std::move(text)) {}
    MessagePart(const char* text) : text(text) {}
    MessagePart(UserMessage message);
    static MessagePart fileName(std::string bytes);

    // The part in English: its bytes, or its message's English.
    std::string english() const;

    Kind kind = Kind::Text;
    std::string text;                            // of a Text or a FileName
    std::shared_ptr<const UserMessage> message;  // of a Message
};

struct UserMessage {
    std::string_view text;             // marked with userText; %1 to %9 stand for the parts
    std::vector<MessagePart> parts{};  // in the order of their numbers
    // Of a text marked with userCount: %n stands for it, and "(s)" is the English plural's s.
    std::optional<std::uint64_t> count{};

    // The English, each %N replaced by its part.
    std::string english() const;
};

// The English of a count's text: "%n card(s)" is "1 card", "2 cards".
std::string englishCount(std::string_view text, std::uint64_t n);

}  // namespace tessar
