/*
 * Cuts a description into three views of the same text without copying or dropping a character;
 * the views last only as long as the description's own storage.
 */
#include "storyfile/room_name.h"

#include <algorithm>

namespace storyfile {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A mark inside a word, as in "3.5", ends nothing: a blank or the line's end must follow.
bool EndsSentence(std::string_view line, std::size_t at)
{
    const char c = line[at];
    return (c == '.' || c == '!' || c == '?') && (at + 1 == line.size() || IsBlank(line[at + 1]));
}

} // namespace

DescriptionParts SplitDescription(std::string_view description)
{
    const std::string_view firstLine = description.substr(0, description.find_first_of("\r\n"));
    std::size_t start = 0;
    while (start < firstLine.size() && IsBlank(firstLine[start]))
        ++start;
    if (start >= LongestName)
        return {{}, {}, description};
    const std::size_t room = std::min(firstLine.size(), start + LongestName);
    std::size_t end = start;
    while (end < room && !EndsSentence(firstLine, end))
        ++end;
    // No sentence ended in time, and the line goes on past the limit.
    if (end == room && room < firstLine.size()) {
        // Whole words only: back to the last blank that the name can end at.
        while (end > start && !IsBlank(firstLine[end]))
            --end;
        if (end == start)
            end = room;
    }
    // Blanks after the name go to Rest, so the parts still add up.
    while (end > start && IsBlank(firstLine[end - 1]))
        --end;
    return {description.substr(0, start), description.substr(start, end - start), description.substr(end)};
}

} // namespace storyfile
