#pragma once
// Marks a fixed English text of the core that a window shows. The core uses it as it stands;
// the translators' template lists it (lupdate reads userText as QT_TRANSLATE_NOOP) and the Qt
// layer looks it up when it shows it (platform/text/translated_text.h).

#include <string_view>

namespace tessar {

// The one translation context of the core's texts.
inline constexpr const char* kUserTextContext = "core";

constexpr std::string_view userText(const char* /*context*/, std::string_view english) {
    return english;
}

}  // namespace tessar
