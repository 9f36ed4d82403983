/*
 * Looks texts up in the translations under one context and fills in their parts.
 */
#include "app/cli/cli_text.h"

#include <QCoreApplication>

#include "core/user_error.h"
#include "platform/text/translated_text.h"

namespace tessar {

namespace {

constexpr char kContext[] = "tessar-cli";

}  // namespace

QString cliQText(std::string_view text) {
    // The marked texts are literals, so a NUL ends each.
    return QCoreApplication::translate(kContext, std::string(text).c_str());
}

std::string cliText(std::string_view text, std::vector<MessagePart> parts) {
    // The text is translated while its places are still marked, and the parts go in after the
    // conversion to UTF-8, so their bytes never pass through a QString.
    const std::string translated = cliQText(text).toStdString();
    return UserMessage{translated, std::move(parts)}.english();
}

std::string cliCount(const char* text, std::uint64_t n) {
    return translatedCount(kContext, text, n).toStdString();
}

std::string cliError(const std::exception& error) {
    return translatedBytes(messageOf(error));
}

}  // namespace tessar
