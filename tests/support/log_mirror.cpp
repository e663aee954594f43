/*
 * Replays log events onto a string, finding the last line by scanning the whole text for line
 * breaks.
 */
#include "tests/support/log_mirror.h"

namespace test_support {

std::size_t LastLineStartOf(std::string_view text)
{
    // A closing break belongs to the last line: in abc\r\ndef\r\n the start is 5, not 10.
    std::size_t end = text.ends_with("\r\n") ? text.size() - 2 : text.size();
    std::size_t start = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos && at + 2 <= end; at = text.find("\r\n", at + 2))
        start = at + 2;
    return start;
}

void LogMirror::LogCleared()
{
    Text.clear();
}

void LogMirror::LogAppended(std::string_view bytes)
{
    Text += bytes;
}

void LogMirror::LastLineReplaced(std::string_view line)
{
    std::size_t end = Text.ends_with("\r\n") ? Text.size() - 2 : Text.size();
    std::size_t start = LastLineStartOf(Text);
    // Only the text between start and end changes, so a closing break survives.
    Text.replace(start, end - start, line);
}

} // namespace test_support
