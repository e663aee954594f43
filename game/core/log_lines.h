#pragma once
// The line rules of the status log's text: lines are cut at every CR LF, and a
// CR LF at the very end ends the last line without starting another.

#include <cstddef>
#include <string_view>

namespace game {

inline constexpr std::string_view LineBreak = "\r\n";

inline bool EndsWithLineBreak(std::string_view text)
{
    return text.ends_with(LineBreak);
}

// Where the last line of text starts. searchFrom must be the start of a line of
// text (0 will always do); only the bytes after it are looked at, so a caller
// that knows where an earlier last line started pays for the new bytes alone.
inline std::size_t FindLastLineStart(std::string_view text, std::size_t searchFrom = 0)
{
    std::size_t contentEnd = EndsWithLineBreak(text) ? text.size() - LineBreak.size() : text.size();
    if (contentEnd <= searchFrom)
        return searchFrom;
    std::size_t lastBreak = text.substr(searchFrom, contentEnd - searchFrom).rfind(LineBreak);
    return lastBreak == std::string_view::npos ? searchFrom : searchFrom + lastBreak + LineBreak.size();
}

} // namespace game
