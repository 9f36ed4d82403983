#pragma once
// The texts of the core that a window shows. A fixed English text is marked with userText: the
// core uses it as it stands, the translators' template lists it (lupdate reads userText as
// QT_TRANSLATE_NOOP) and the Qt layer looks it up when it shows it
// (platform/text/translated_text.h). A text with variable parts is a UserMessage: the marked
// English with %1, %2, ... where the parts go, so a translation can put them where its
// language wants them.

#include <string>
#include <string_view>
#include <vector>

namespace tessar {

// The one translation context of the core's texts.
inline constexpr const char* kUserTextContext = "core";

constexpr std::string_view userText(const char* /*context*/, std::string_view english) {
    return english;
}

struct UserMessage {
    std::string_view text;           // marked with userText; %1 to %9 stand for the parts
    std::vector<std::string> parts;  // in the order of their numbers

    // The English, each %N replaced by its part.
    std::string english() const;
};

}  // namespace tessar
