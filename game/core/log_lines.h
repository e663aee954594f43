#pragma once
// The line rules of the status log's text: lines are cut at every CR LF, and a
// CR LF at the very end ends the last line without starting another.

#include <algorithm>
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

// Where the last line of text starts once the bytes from appendedAt on were
// appended to a text whose last line started at lastLineStart. Only the new
// bytes are searched (and the two before them, where a CR LF may end or be
// split), forwards, so an open line of any length is never searched again.
inline std::size_t LastLineStartAfterAppend(std::string_view text, std::size_t appendedAt, std::size_t lastLineStart)
{
    const std::size_t contentEnd = EndsWithLineBreak(text) ? text.size() - LineBreak.size() : text.size();
    std::size_t start = lastLineStart;
    const std::size_t from = std::max(lastLineStart, appendedAt < LineBreak.size() ? 0 : appendedAt - LineBreak.size());
    for (std::size_t at = text.find(LineBreak, from); at != std::string_view::npos && at + LineBreak.size() <= contentEnd;
         at = text.find(LineBreak, at + LineBreak.size()))
        start = at + LineBreak.size();
    return start;
}

} // namespace game
