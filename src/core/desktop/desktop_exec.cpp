/*
 * Writes a program path as the first word of an Exec value: unchanged, quoted with escapes, or not
 * at all.
 */
#include "core/desktop/desktop_exec.h"

#include "core/catalogue/text.h"

namespace tessar {

std::optional<std::string> desktopExecProgram(std::string_view program) {
    if (program.empty() || !isUtf8(program)) return std::nullopt;
    constexpr std::string_view kReserved = " \"'\\><~|&;$*?#()`";
    bool reserved = false;
    for (const char c : program) {
        // Without the cast, a signed char would put the bytes of non-ASCII letters below 0x20 and
        // refuse them.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '%') return std::nullopt;
        reserved = reserved || kReserved.find(c) != std::string_view::npos;
    }
    if (!reserved) return std::string(program);
    std::string quoted = "\"";
    // A path a$b becomes "a\\$b": undoing the string escapes leaves \$, and undoing the quoting
    // leaves $.
    for (const char c : program) {
        // Escapes inside the quotes, then the string escape that doubles every backslash.
        if (c == '"' || c == '`' || c == '$')
            (quoted += "\\\\") += c;
        else if (c == '\\')
            quoted += "\\\\\\\\";
        else
            quoted += c;
    }
    return quoted + '"';
}

}  // namespace tessar
