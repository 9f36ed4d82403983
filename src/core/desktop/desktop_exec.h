#pragma once
// How the program's path is written as the first word of a desktop entry's Exec key.

#include <optional>
#include <string>
#include <string_view>

namespace tessar {

// The program's path (its bytes as the file system has them) as the first word of an Exec
// key: as it is where the rules allow, in double quotes with the required escapes where it
// holds a reserved character. Nothing for a path an Exec key cannot carry so that every
// launcher starts it: one that is not UTF-8, holds a control character, or holds a percent
// sign (GLib finds no program behind "%%").
std::optional<std::string> desktopExecProgram(std::string_view program);

}  // namespace tessar
