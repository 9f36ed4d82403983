// The program's path as the first word of a desktop entry's Exec key.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/desktop/desktop_exec.h"

namespace tessar {
namespace {

// A path passes through two layers. Quoting puts a backslash before a double quote, dollar sign,
// backtick or backslash, then the entry's string form doubles each backslash. So one backslash in
// the path becomes two and then four.
TEST(DesktopExecProgram, QuotesOnlyWhereTheRulesRequireAndRefusesWhatNoLauncherStarts) {
    struct Case {
        std::string path;
        // No value means the path is refused: it is empty, holds a percent sign or a control
        // character, or is not valid UTF-8.
        std::optional<std::string> exec;
    };
    // The literal with \x7f is split in two because a following b would be read as one more hex
    // digit.
    const Case cases[] = {
        {"/usr/bin/tessar-reader", "/usr/bin/tessar-reader"},
        {"/opt/tessar-1.0/bin/t_r+x=y,z@a", "/opt/tessar-1.0/bin/t_r+x=y,z@a"},
        {"/opt/\xc3\x86ther/t", "/opt/\xc3\x86ther/t"},
        {"/opt/my games/tessar", R"("/opt/my games/tessar")"},
        {R"(/opt/say "hi"/t)", R"("/opt/say \\"hi\\"/t")"},
        {"/opt/$HOME/t", R"("/opt/\\$HOME/t")"},
        {R"(/opt/back\slash/t)", R"("/opt/back\\\\slash/t")"},
        {"/opt/`date`/t", R"("/opt/\\`date\\`/t")"},
        {"/opt/it's;&|<>*?#()~/t", R"("/opt/it's;&|<>*?#()~/t")"},
        {"/opt/100%/t", std::nullopt},
        {"/opt/caf\xe9/t", std::nullopt},
        {"/opt/over\xc0\xaflong/t", std::nullopt},
        {"/opt/over\xe0\x80\xaflong/t", std::nullopt},
        {"/opt/surrogate\xed\xa0\x80/t", std::nullopt},
        {"/opt/past\xf4\x90\x80\x80/t", std::nullopt},
        {"/opt/a\nb", std::nullopt},
        {"/opt/a\tb", std::nullopt},
        {"/opt/a\x7f"
         "b",
         std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(desktopExecProgram(c.path), c.exec);
    }
}

}  // namespace
}  // namespace tessar
