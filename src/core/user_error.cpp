/*
 * Carries a translatable message inside an exception; messageOf gets it back by the error's
 * dynamic type.
 */
#include "core/user_error.h"

namespace tessar {

UserError::UserError(UserMessage message)
    : std::runtime_error(message.english()), m_message(std::move(message)) {}

UserMessage messageOf(const std::exception& error) {
    if (const auto* user = dynamic_cast<const UserError*>(&error)) return user->message();
    // The text goes in as a part, so percent signs in it aren't taken for placeholders.
    return UserMessage{"%1", {std::string(error.what())}};
}

}  // namespace tessar
