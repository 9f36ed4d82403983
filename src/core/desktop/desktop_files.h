#pragma once
// Reading the freedesktop files that decide which program opens a file: desktop entries and
// the desktop database's mimeinfo.cache (both "key files"), and the MIME database's globs2.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessar {

// The raw value of `key` in the group `group` ("Desktop Entry", "MIME Cache") of a key file:
// the first such key of the first such group, as written (escapes kept).
std::optional<std::string> keyFileValue(std::string_view text, std::string_view group,
                                        std::string_view key);

// The items of a list value ("a;b;c;"), empty items dropped.
std::vector<std::string> keyFileList(std::string_view value);

// A string value with its escapes undone (a TryExec's path).
std::string unescapedString(std::string_view value);

// The program an Exec value starts: its first word, with the string escapes and the Exec
// quoting undone; nothing for an empty or unterminated one.
std::optional<std::string> execProgramOf(std::string_view exec);

// A path as a key file's string value (a TryExec), for a path that holds no control character.
std::string desktopStringValue(std::string_view path);

// The MIME type the glob rules of globs2 files ("weight:type:pattern[:flags]" lines) give the
// pattern, written exactly as the rules write it (in any letter case): the heaviest rule, the
// earliest file among equals. `files` are in order of precedence, the user's first.
std::optional<std::string> globType(const std::vector<std::string>& files,
                                    std::string_view pattern);

}  // namespace tessar
