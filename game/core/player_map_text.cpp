/*
 * Builds the text from the inside out: SeenRoomLines walks the visited rooms, SeenRoomLine joins
 * the parts of one, and FirstLineOf supplies the description. What an exit may reveal is decided
 * by ExitsOf, not here.
 */
#include "game/core/player_map_text.h"

#include "game/core/texts.h"

namespace game {

std::string FirstLineOf(const rooms::RoomText& description)
{
    const std::string_view text(description.data(), description.size());
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    // A line of exactly 40 stays whole; one of 41 is cut to 40 and gets MapCut.
    if (line.size() <= MapDescriptionCharacters)
        return std::string(line);
    return std::string(line.substr(0, MapDescriptionCharacters)) + std::string(texts::MapCut);
}

std::string SeenRoomLine(const PlayerMap& map, const rooms::TNizSoba& room, std::int64_t roomCount, bool here)
{
    std::string line = std::to_string(room.Id);
    // A description that is empty or opens with a line break adds nothing, not even the space.
    if (const std::string start = FirstLineOf(room.Room.Description); !start.empty())
        line += " " + start;
    const SeenExits exits = map.ExitsOf(room, roomCount);
    for (std::size_t way = 0; way < exits.size(); ++way) {
        if (exits[way].What == SeenExit::Kind::None)
            continue;
        // The same index serves both arrays, so MapDirections must keep the order of SeenExits.
        line += std::string(texts::MapSeparator) + std::string(texts::MapDirections[way]) + " ";
        line += exits[way].What == SeenExit::Kind::ToRoom ? std::to_string(exits[way].Room) : std::string(texts::MapNotVisited);
    }
    if (here)
        line += std::string(texts::MapSeparator) + std::string(texts::MapYouAreHere);
    return line;
}

std::string SeenRoomLines(const PlayerMap& map, const rooms::RoomList& list)
{
    std::string lines;
    // Nodes are compared by address, so the visited rooms must point into this same list.
    for (const auto& [id, room] : map.Rooms())
        lines += SeenRoomLine(map, *room, list.RoomCount, room == list.CurrentRoom) + "\r\n";
    return lines;
}

} // namespace game
