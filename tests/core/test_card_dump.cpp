/*
 * Pins the text form of a dumped card: one line holds icon, field count, name and fields, parted
 * by tabs, with values escaped so that a tab or line break inside one cannot pass for a separator.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/tools/card_dump.h"

namespace tessar {
namespace {

TEST(EscapeDumpValue, EscapesOnlyBackslashTabCrAndLf) {
    // The \xE9 literal is split in two because the hex escape would otherwise take the following e
    // as another digit.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Stone Warden", "Stone Warden"},
        {"a\\b", "a\\\\b"},
        {"\t", "\\t"},
        {"Trample\rMore", "Trample\\rMore"},
        {"\r\n", "\\r\\n"},
        {"\\t", "\\\\t"},  // a written backslash-t stays tellable from a tab
        {"Ren\xE9"
         "e \x97 can\x92t",
         "Ren\xE9"
         "e \x97 can\x92t"},
        {std::string("nul\0and\x1a", 9), std::string("nul\0and\x1a", 9)},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(escapeDumpValue(in), out) << in;
}

TEST(DumpLine, IconCountNameThenFields) {
    EXPECT_EQ(dumpLine(Card("Stone\\Warden", {"Green", "", "Trample\rMore", "Northlands"}, -1)),
              "-1\t4\tStone\\\\Warden\tGreen\t\tTrample\\rMore\tNorthlands");
    EXPECT_EQ(dumpLine(Card("Lonely", {}, 12)), "12\t0\tLonely");
}

}  // namespace
}  // namespace tessar
