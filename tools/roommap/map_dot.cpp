/*
 * Turns a room list into DOT text, written to a stream as it goes. The rooms are walked twice:
 * first for a node each, then for the edges of their exits. Exit numbers that name no room are
 * gathered during the second walk and get their nodes last. A room's number is its place in the
 * maze, counted from 1.
 */
#include "tools/roommap/map_dot.h"

#include "mapcheck/map_graph.h"
#include "rooms/room.h"
#include "runtime/ansi.h"
#include "runtime/utf8.h"

#include <set>
#include <sstream>
#include <string_view>

namespace roommap {

namespace {

// Enough of a description to tell rooms apart in a picture.
constexpr std::size_t LabelLength = 28;

// A DOT string literal's content: quotes and backslashes escaped (a backslash
// would otherwise start one of DOT's own escapes), control characters blanked.
std::string DotText(std::string_view ansi)
{
    std::string text;
    for (const char byte : ansi) {
        const char32_t character = runtime::AnsiToUnicode(static_cast<unsigned char>(byte));
        // The backslash goes in first; the quote or backslash itself then follows through the else
        // below.
        if (character == '"' || character == '\\')
            text += '\\';
        if (character < 0x20 || (character >= 0x7F && character <= 0x9F))
            text += ' ';
        else
            runtime::AppendUtf8(text, character);
    }
    return text;
}

// The description's first line, cut short with "..." when long.
std::string DescriptionStart(std::string_view description)
{
    const std::string_view firstLine = description.substr(0, description.find_first_of("\r\n"));
    // The second test catches a short first line with more text after it: "Hall\r\nDark" becomes
    // "Hall...", while "Hall" alone stays as it is.
    if (firstLine.size() <= LabelLength && firstLine.size() == description.size())
        return DotText(firstLine);
    // The cut is made on code page bytes, one to a character, before escaping, so it splits
    // neither a UTF-8 sequence nor a backslash pair.
    return DotText(firstLine.substr(0, LabelLength)) + "...";
}

std::string RoomNode(std::int64_t room)
{
    // Node and edge statements must spell this the same; "room 7" and "no room 7" stay different
    // nodes.
    return "\"room " + std::to_string(room) + "\"";
}

std::string MissingNode(std::int64_t exit)
{
    return "\"no room " + std::to_string(exit) + "\"";
}

} // namespace

void WriteMapDot(std::ostream& out, const rooms::RoomList& list)
{
    const std::vector<const rooms::Tsoba*> maze = mapcheck::RoomsInOrder(list);
    const auto finalRoom = static_cast<std::int64_t>(maze.size());
    out << "digraph maze {\n    node [shape=box];\n";
    for (std::int64_t k = 1; k <= finalRoom; ++k) {
        std::string label = std::to_string(k);
        const std::string_view description = maze[static_cast<std::size_t>(k - 1)]->Description;
        if (!description.empty())
            label += ": " + DescriptionStart(description);
        std::string marks;
        // The last room is tested first, so the only room of a one-room map is a double octagon,
        // still bold as room 1.
        if (k == finalRoom)
            marks += ", shape=doubleoctagon";
        else if (k == 1)
            marks += ", shape=house";
        if (k == 1)
            marks += ", style=bold";
        out << "    " + RoomNode(k) + " [label=\"" + label + "\"" + marks + "];\n";
    }
    // A set, so that several exits to the same absent number share one node.
    std::set<std::int64_t> missing;
    for (std::int64_t k = 1; k <= finalRoom; ++k) {
        const rooms::Tsoba& room = *maze[static_cast<std::size_t>(k - 1)];
        for (rooms::Direction direction : rooms::Directions) {
            const std::int64_t exit = rooms::Exit(room, direction);
            if (exit == 0)
                continue;
            const std::string edge = "    " + RoomNode(k) + " -> ";
            const std::string label = "[label=\"" + std::string(rooms::DirectionName(direction)) + "\"";
            if (mapcheck::NamesRoom(exit, maze.size())) {
                out << edge + RoomNode(exit) + " " + label + "];\n";
            } else {
                missing.insert(exit);
                out << edge + MissingNode(exit) + " " + label + ", color=red, style=dashed];\n";
            }
        }
    }
    for (const std::int64_t exit : missing)
        out << "    " + MissingNode(exit) + " [label=\"" + std::to_string(exit) + "?\", shape=plaintext, fontcolor=red];\n";
    out << "}\n";
}

std::string MapToDot(const rooms::RoomList& list)
{
    std::ostringstream out;
    WriteMapDot(out, list);
    return std::move(out).str();
}

} // namespace roommap
