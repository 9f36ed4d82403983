/*
 * Collects a command's output in a buffer, hands it to a file descriptor with write and remembers
 * the first error. The command sees an ordinary stream; its exit status stands only if the last
 * flush leaves no error behind.
 */
#include "app/cli/checked_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/cli/cli_text.h"
#include "app/cli/commands.h"
#include "platform/text/safe_save.h"

namespace tessar {

CheckedOutput::CheckedOutput(int fd) : m_fd(fd) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

bool CheckedOutput::drain() {
    for (const char* next = pbase(); next < pptr() && m_error == 0;) {
        const ssize_t written = ::write(m_fd, next, static_cast<std::size_t>(pptr() - next));
        // A signal before anything was written is no failure, so the same bytes are tried again. A
        // short write moves `next` on by what was taken.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0)
            m_error = written < 0 ? errno : EIO;
        else
            next += written;
    }
    // The buffer is emptied after a failure too, so the bytes left in it are dropped.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_error == 0;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type ch) {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

int CheckedOutput::sync() {
    return drain() ? 0 : -1;
}

int runWithCheckedOutput(const std::function<int(std::ostream& out)>& command) {
    reportFileSizeLimitAsError();
    CheckedOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    const int status = command(out);
    // The buffer has no destructor that drains it, so the last bytes leave here, before error() is
    // asked.
    out.flush();
    // Output that did not reach its file whole fails the run, whatever the command said.
    if (output.error() == 0) return status;
    std::cerr << "tessar-cli: "
              << cliText(QT_TRANSLATE_NOOP("tessar-cli", "cannot write the output: %1"),
                         {std::strerror(output.error())})
              << "\n";
    return kExitLoadError;
}

}  // namespace tessar
