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
// that knows where an earlier last line started pays for the new bytes alone
// (or, when that line vanished, for the line before it).
inline std::size_t FindLastLineStart(std::string_view text, std::size_t searchFrom = 0)
{
    std::size_t contentEnd = EndsWithLineBreak(text) ? text.size() - LineBreak.size() : text.size();
    if (contentEnd < searchFrom) {
        // The open line that started at searchFrom became empty: the CR LF before it now
        // ends the text, and the line it ends is the last one again.
        std::size_t previousBreak = text.substr(0, contentEnd).rfind(LineBreak);
        return previousBreak == std::string_view::npos ? 0 : previousBreak + LineBreak.size();
    }
    if (contentEnd == searchFrom)
        return searchFrom;
    std::size_t lastBreak = text.substr(searchFrom, contentEnd - searchFrom).rfind(LineBreak);
    return lastBreak == std::string_view::npos ? searchFrom : searchFrom + lastBreak + LineBreak.size();
}

} // namespace game
