#pragma once
// The errors whose text a window shows translated: what() is the English, as the command line
// and the logs print it, and message() the text with its parts for the translation.

#include <exception>
#include <stdexcept>
#include <string>

#include "core/user_text.h"

namespace tessar {

class UserError : public std::runtime_error {
public:
    explicit UserError(UserMessage message);
    const UserMessage& message() const { return m_message; }
    // The whole English text; unlike what(), it goes on past a NUL byte in a part.
    std::string text() const { return m_message.english(); }

private:
    UserMessage m_message;
};

// A UserError's message; the text of any other error as it stands.
UserMessage messageOf(const std::exception& error);

}  // namespace tessar
