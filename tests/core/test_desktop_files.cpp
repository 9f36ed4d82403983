// Key files (desktop entries, mimeinfo.cache), Exec values and globs2 rules as the desktop
// reads them to choose the program that opens a deck.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/desktop/desktop_exec.h"
#include "core/desktop/desktop_files.h"

namespace tessar {
namespace {

// A lookup takes the group and the key together, so the same key in an earlier or a later group
// must not leak into the result.
TEST(KeyFile, ValueComesFromItsOwnGroupOnly) {
    // The wanted group ends its header and name line with a carriage return, has blanks around one
    // value and gives Exec twice. The lookups below expect trimmed text and the first Exec of the
    // group.
    const std::string entry =
        "# comment\n"
        "[Desktop Action New]\nExec=other %f\n"
        "[Desktop Entry]\r\nName = Tessar Reader \r\nExec=tessar-reader %f\nExec=second\n"
        "[Later]\nTryExec=nowhere\n";
    EXPECT_EQ(keyFileValue(entry, "Desktop Entry", "Exec"), "tessar-reader %f");
    EXPECT_EQ(keyFileValue(entry, "Desktop Entry", "Name"), "Tessar Reader");
    EXPECT_EQ(keyFileValue(entry, "Desktop Action New", "Exec"), "other %f");
    // TryExec stands only in the group after this one, so a search that ran past the next header
    // would find "nowhere" here.
    EXPECT_EQ(keyFileValue(entry, "Desktop Entry", "TryExec"), std::nullopt);
    EXPECT_EQ(keyFileValue(entry, "Missing", "Exec"), std::nullopt);
    EXPECT_EQ(keyFileValue("", "Desktop Entry", "Exec"), std::nullopt);
}

// A closing semicolon adds no empty item at the end, and leading semicolons add none at the front.
TEST(KeyFile, ListDropsEmptyItems) {
    EXPECT_EQ(keyFileList("a.desktop;b.desktop;"),
              (std::vector<std::string>{"a.desktop", "b.desktop"}));
    EXPECT_EQ(keyFileList(";;x"), std::vector<std::string>{"x"});
    EXPECT_TRUE(keyFileList("").empty());
}

// This ties the reader to the writer: whatever quoting and escaping desktopExecProgram adds,
// execProgramOf has to take off again.
TEST(ExecProgram, UndoesTheQuotingTheRegistrationWrites) {
    for (const std::string path :
         {"/usr/bin/tessar-reader", "/opt/my games/tessar", R"(/opt/say "hi"/t)", "/opt/$HOME/t",
          R"(/opt/back\slash/t)", "/opt/`date`/t", "/opt/it's;&|<>*?#()~/t"}) {
        SCOPED_TRACE(path);
        // The optional is dereferenced unchecked, so a path added to this list must be one that
        // desktopExecProgram accepts; one with a percent sign would not do. The appended argument
        // shows that the program's word ends where it should.
        EXPECT_EQ(execProgramOf(*desktopExecProgram(path) + " %f"), path);
    }
}

TEST(ExecProgram, OtherForms) {
    struct Case {
        const char* name;
        std::string exec;
        std::optional<std::string> program;
    };
    // String escapes are undone before the value is split into words. An escaped blank therefore
    // ends an unquoted program at "/opt/a", while inside quotes it stays part of "/opt/a b".
    const Case cases[] = {
        {"name on the PATH", "tessar-reader %f", "tessar-reader"},
        {"no argument", "tessar-reader", "tessar-reader"},
        {"string escape for a blank, quoted", R"("/opt/a\sb" %f)", "/opt/a b"},
        {"string escape for a blank separates", R"(/opt/a\sb %f)", "/opt/a"},
        {"leading blanks", "  tessar-reader %f", "tessar-reader"},
        {"unterminated quote", R"("/opt/a b %f)", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(execProgramOf(c.exec), c.program) << c.name;
}

TEST(DesktopString, DoublesBackslashesOnlyAndComesBackAsItWas) {
    EXPECT_EQ(desktopStringValue("/opt/my games/t"), "/opt/my games/t");
    EXPECT_EQ(desktopStringValue(R"(/opt/a\b)"), R"(/opt/a\\b)");
    for (const std::string path :
         {"/opt/my games/t", R"(/opt/a\b)", R"(/opt/"q"/t)", "/opt/100%/t"})
        EXPECT_EQ(unescapedString(desktopStringValue(path)), path) << path;
    EXPECT_EQ(unescapedString(R"(a\sb\tc\nd)"), "a b\tc\nd");
}

// The order of the files matters only between rules of equal weight, where the earlier file wins.
// A rule of weight 80 beats one of 50 even from the last file.
TEST(GlobType, HeaviestRuleWinsAndTheUsersFileAmongEquals) {
    const std::string ours = "50:application/x-tessar-reader-deck:*.tsd\n";
    const std::string other = "# comment\n50:application/x-other:*.tsd\n50:text/plain:*.txt\n";
    const std::string heavy = "80:application/x-heavy:*.TSD:cs\n";
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::optional<std::string> type;
    };
    // A line without a numeric weight is passed over and does not fail the lookup, so a list
    // holding nothing but such lines gives no type.
    const Case cases[] = {
        {"only ours", {ours}, "application/x-tessar-reader-deck"},
        {"ours first among equals", {ours, other}, "application/x-tessar-reader-deck"},
        {"the other first among equals", {other, ours}, "application/x-other"},
        {"heavier rule, any letter case, with flags", {ours, heavy}, "application/x-heavy"},
        {"no rule for the pattern", {"50:text/plain:*.txt\n"}, std::nullopt},
        {"broken lines", {"x:y\n:a:*.tsd\nfifty:b:*.tsd\n"}, std::nullopt},
        {"no files", {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(globType(c.files, "*.tsd"), c.type) << c.name;
}

}  // namespace
}  // namespace tessar
