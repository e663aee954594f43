/*
 * Answers what the player may see of the map, and turns the visited rooms into text and back.
 * ExitsOf checks exits against the rooms visited at the time of the call, so a stub becomes a
 * known exit once its target is visited. Add merges into what is there instead of replacing it.
 */
#include "game/core/player_map.h"

#include <charconv>

namespace game {

SeenExits PlayerMap::ExitsOf(const rooms::TNizSoba& room, std::int64_t roomCount) const
{
    SeenExits seen{};
    if (room.Id == roomCount)
        return seen;
    for (rooms::Direction direction : rooms::Directions) {
        const std::int64_t exit = rooms::Exit(room.Room, direction);
        if (exit <= 0)
            continue;
        // An exit past the last room leads nowhere; the player learns that only by trying it.
        SeenExit& shown = seen[rooms::DirectionIndex(direction)];
        if (exit <= roomCount && Visited(exit))
            shown = {SeenExit::Kind::ToRoom, exit};
        else
            shown.What = SeenExit::Kind::NotVisited;
    }
    return seen;
}

std::string PlayerMap::Bytes() const
{
    std::string bytes;
    for (const auto& [id, room] : visited_)
        bytes += std::to_string(id) + "\n";
    return bytes;
}

void PlayerMap::Add(std::string_view bytes, const rooms::RoomIndex& index, std::int64_t roomCount)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        std::int64_t room = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), room);
        // The number must fill the line: "12x" and an empty line are passed over. A room named
        // twice is kept once.
        if (error == std::errc() && rest == line.data() + line.size() && room >= 1 && room <= roomCount)
            if (const rooms::TNizSoba* node = index.Find(room))
                Visit(*node);
    }
}

} // namespace game
