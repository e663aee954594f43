// Native text (file names, the system's words) turned into the log's code page.
#include "game/core/native_text.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(NativeTextForLog, KeepsWhatTheCodePageHoldsAndMarksTheRest)
{
    struct Case {
        const char* Native;
        const char* InLog;
    };
    const Case cases[] = {
        {"/home/igra/Sobe", "/home/igra/Sobe"},
        {"\u017E\u010D\u0161\u0107\u0111 \u017D\u010C\u0160\u0106\u0110", "\x9E\xE8\x9A\xE6\xF0 \x8E\xC8\x8A\xC6\xD0"},
        {"\u20AC", "\x80"},
        // One "?" per character the code page lacks, whatever its length in bytes.
        {"\u65E5\u672C", "??"},
        {"a\U0001F3B2b", "a?b"},
        // And one per byte that is not UTF-8.
        {"a\xFF\xFE" "b", "a??b"},
        {"a\xC5", "a?"},
        {"\xC5\xBE\xC5" "b", "\x9E?b"},
        {"\xED\xA0\x80", "???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NativeTextForLog(c.Native), c.InLog) << c.Native;
}

} // namespace
} // namespace game
