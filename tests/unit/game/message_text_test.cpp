// Names in the terminal player's messages: what the reader sees is the name used,
// and nothing in a name reaches the terminal as a control.
#include "game/tty/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace game::tty {
namespace {

TEST(MessageText, ControlCharactersAreEscapedAndTheRestIsKept)
{
    struct Case {
        std::string Text;
        std::string Escaped;
        std::string Quoted;
    };
    const Case cases[] = {
        {"lead", "lead", "\"lead\""},
        {"lead  ", "lead  ", "\"lead  \""},
        {"\x1B]0;owned\a\x1B[2J", "\\x1B]0;owned\\x07\\x1B[2J", "\"\\x1B]0;owned\\x07\\x1B[2J\""},
        {"tab\tline\ncr\r", "tab\\tline\\ncr\\r", "\"tab\\tline\\ncr\\r\""},
        {"del\x7F", "del\\x7F", "\"del\\x7F\""},
        {"C1 \xC2\x9B" "2J", "C1 \\xC2\\x9B2J", "\"C1 \\xC2\\x9B2J\""},
        {"stray \x9B byte \xFF", "stray \\x9B byte \xFF", "\"stray \\x9B byte \xFF\""},
        {"čaša ŠJUG", "čaša ŠJUG", "\"čaša ŠJUG\""},
        {"say \"hi\" \\o/", "say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {"", "", "\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapedControls(c.Text), c.Escaped) << c.Text;
        EXPECT_EQ(QuotedName(c.Text), c.Quoted) << c.Text;
    }
}

} // namespace
} // namespace game::tty
