/*
 * Picks values out of key files and glob rules that are already in memory as text. keyFileValue
 * and globType both walk the text through forEachLine, but the first stops at its key while the
 * second reads every rule, since a later one may be heavier. keyFileValue leaves escapes in place,
 * so the result still has to go through the function that suits the kind of value: keyFileList,
 * unescapedString or execProgramOf.
 */
#include "core/desktop/desktop_files.h"

#include <charconv>

#include "core/catalogue/text.h"

namespace tessar {

namespace {

// Calls `line` for each line of the text, without its line end; stops when it returns false.
template <typename Visit>
void forEachLine(std::string_view text, Visit line) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (!line(text.substr(0, end))) return;
        // The last line may have no line feed; end + 1 would then pass the end of the view, which
        // remove_prefix does not allow.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> keyFileValue(std::string_view text, std::string_view group,
                                        std::string_view key) {
    std::optional<std::string> value;
    bool inGroup = false;
    bool groupSeen = false;
    forEachLine(text, [&](std::string_view line) {
        line = trimmed(line);
        if (line.starts_with('[')) {
            // The next header after the wanted group ends the search, so a second group of the
            // same name is not read.
            if (groupSeen && inGroup) return false;
            inGroup = line == "[" + std::string(group) + "]";
            groupSeen = groupSeen || inGroup;
            return true;
        }
        const std::size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos || trimmed(line.substr(0, equals)) != key)
            return true;
        value = std::string(trimmed(line.substr(equals + 1)));
        return false;
    });
    return value;
}

std::vector<std::string> keyFileList(std::string_view value) {
    std::vector<std::string> items;
    while (!value.empty()) {
        const std::size_t end = std::min(value.find(';'), value.size());
        if (end > 0) items.emplace_back(value.substr(0, end));
        // Steps over the separator too, so "a;;b" gives a and b, and a last item without a
        // semicolon still counts.
        value.remove_prefix(std::min(end + 1, value.size()));
    }
    return items;
}

std::string unescapedString(std::string_view value) {
    // "\\" stands for one backslash, "\s" for a blank, "\t" and "\n" for a tab and a line feed.
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            // An unknown escape loses its backslash and keeps its character; a lone backslash at
            // the very end stays.
            const char next = value[++i];
            text += next == 's' ? ' ' : next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            text += value[i];
        }
    }
    return text;
}

std::optional<std::string> execProgramOf(std::string_view exec) {
    // The string escapes go first, because they were put on last: "a\\$b" becomes "a\$b" here, and
    // the loop below then gives a$b.
    const std::string unescaped = unescapedString(exec);
    std::string_view rest = trimmed(unescaped);
    if (rest.empty()) return std::nullopt;
    if (rest.front() != '"') return std::string(rest.substr(0, rest.find(' ')));
    std::string program;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '"') return program;
        if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
        program += rest[i];
    }
    return std::nullopt;
}

std::string desktopStringValue(std::string_view path) {
    std::string value;
    for (const char c : path) {
        // Doubling each backslash lets unescapedString give back the same path.
        if (c == '\\') value += '\\';
        value += c;
    }
    return value;
}

std::optional<std::string> globType(const std::vector<std::string>& files,
                                    std::string_view pattern) {
    std::optional<std::string> type;
    int heaviest = -1;
    for (const std::string& file : files) {
        forEachLine(file, [&](std::string_view line) {
            if (line.starts_with('#')) return true;
            const std::size_t first = line.find(':');
            // With no first colon, first + 1 wraps to 0 and this search fails as well, so one test
            // covers both.
            const std::size_t second = line.find(':', first + 1);
            if (second == std::string_view::npos) return true;
            const std::string_view glob =
                line.substr(second + 1, line.find(':', second + 1) - second - 1);
            int weight = 0;
            // The weight must fill its whole field: an empty one or "50x" drops the rule.
            const auto [end, ec] = std::from_chars(line.data(), line.data() + first, weight);
            if (ec != std::errc() || end != line.data() + first || !equalFolded(glob, pattern))
                return true;
            // Strictly greater, so the earliest of equal rules stays; starting from -1 lets a rule
            // of weight 0 win.
            if (weight > heaviest) {
                heaviest = weight;
                type = std::string(line.substr(first + 1, second - first - 1));
            }
            return true;
        });
    }
    return type;
}

}  // namespace tessar
