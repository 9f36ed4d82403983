/*
 * Checks the English wording of a message whose numbered places are filled from a list of parts.
 * Each row pairs a template and its parts with the expected text, and one parameterized test
 * builds the message and compares the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "core/user_text.h"

namespace tessar {
namespace {

using test::PrintTo;

struct MessageCase {
    // Becomes the end of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* label;
    const char* text;
    std::vector<MessagePart> parts;
    const char* english;
};

class UserMessageEnglish : public testing::TestWithParam<MessageCase> {};

TEST_P(UserMessageEnglish, PutsEachPartInItsPlace) {
    const MessageCase& c = GetParam();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((UserMessage{c.text, c.parts}.english()), c.english);
}

// Inserted text is not searched again: "%1 %2" with the parts "%2" and "y" gives "%2 y".
INSTANTIATE_TEST_SUITE_P(
    Cases, UserMessageEnglish,
    testing::Values(
        MessageCase{"OnePart", "%1 cards", {"3"}, "3 cards"},
        MessageCase{"PartsByNumberNotOrder", "%2 of %1", {"a", "b"}, "b of a"},
        MessageCase{"PercentSignAfterAPart", "%1%", {"25"}, "25%"},
        MessageCase{"NumberWithoutAPartStays", "%1 and %3", {"x"}, "x and %3"},
        MessageCase{"PartIsNotReadAgain", "%1 %2", {"%2", "y"}, "%2 y"},
        MessageCase{"LonePercentAtTheEnd", "100 %", {}, "100 %"},
        MessageCase{"FileNameAsItsBytes",
                    "in \"%1\"",
                    {MessagePart::fileName("d\xE9.tsd")},
                    "in \"d\xE9.tsd\""},
        MessageCase{"MessageInAMessage",
                    "%1: %2",
                    {"A.bmp", UserMessage{"under %1 x %1", {"16"}}},
                    "A.bmp: under 16 x 16"},
        MessageCase{"CountsTakeTheirPlural",
                    "%1 in %2",
                    {UserMessage{"%n card(s)", {}, 1}, UserMessage{"%n file(s)", {}, 2}},
                    "1 card in 2 files"},
        MessageCase{"NoCardsArePlural", "%1", {UserMessage{"%n card(s)", {}, 0}}, "0 cards"}),
    [](const auto& p) { return std::string(p.param.label); });

}  // namespace
}  // namespace tessar
