#pragma once
// The errors whose text a user reads, translated: what() is the English, and message() the text
// with its parts that a window or tessar-cli translates.

#include <exception>
#include <stdexcept>

#include "core/user_text.h"

namespace tessar {

class UserError : public std::runtime_error {
public:
    explicit UserError(UserMessage message);
    // Its English goes on past a NUL byte in a part, where what() ends.
    const UserMessage& message() const { return m_message; }

private:
    UserMessage m_message;
};

// A UserError's message; the text of any other error as it stands.
UserMessage messageOf(const std::exception& error);

}  // namespace tessar
