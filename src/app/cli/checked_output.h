#pragma once
// Standard output of the commands through a buffer of its own, which keeps the reason of the
// first write that failed (a full disk, /dev/full) until the run ends.

#include <array>
#include <functional>
#include <ostream>
#include <streambuf>

namespace tessar {

class CheckedOutput : public std::streambuf {
public:
    explicit CheckedOutput(int fd);
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;

    // 0 while every write has succeeded; else the errno of the first that failed, after which
    // nothing more is written.
    int error() const { return m_error; }

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    // Writes out the buffer; false once a write has failed.
    bool drain();

    int m_fd;
    int m_error = 0;
    std::array<char, 64 * 1024> m_buffer{};
};

// Runs a program's command with standard output through a CheckedOutput (and a file too large
// for its limit reported as an error): the command's status, or the status of a file that
// could not be written, with a message, when its output did not reach its file whole.
int runWithCheckedOutput(const std::function<int(std::ostream& out)>& command);

}  // namespace tessar
