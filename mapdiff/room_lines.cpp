/*
 * Writes each room as one line of text, naming the rooms its exits lead to by the start of their
 * descriptions. A first pass hashes and sorts all those names, so that the second can tell by
 * binary search which names need a number beside them.
 */
#include "mapdiff/room_lines.h"

#include "mapdiff/diff_lines.h"
#include "rooms/room.h"
#include "runtime/json_string.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace mapdiff {

namespace {

std::string_view TargetName(const RoomsByNumber& rooms, std::int64_t room)
{
    // A description shorter than the limit is its own whole name.
    return rooms.Room(room).Description.View().substr(0, ExitTargetCharacters);
}

std::uint64_t TargetHash(const RoomsByNumber& rooms, std::int64_t room)
{
    return std::hash<std::string_view>{}(TargetName(rooms, room));
}

} // namespace

// Needs the names of all rooms before the first line is written, since an exit may lead to a later
// room.
void WriteRoomLines(std::ostream& out, const RoomsByNumber& rooms)
{
    // Names shared by two rooms, found by their hashes: one that two names share too costs only a number shown.
    std::vector<std::uint64_t> names;
    names.reserve(static_cast<std::size_t>(rooms.Count()));
    for (std::int64_t room = 1; room <= rooms.Count(); ++room)
        names.push_back(TargetHash(rooms, room));
    std::sort(names.begin(), names.end());
    const auto shared = [&](std::int64_t room) {
        // The room's own hash is among the names, so a unique name gives a range of 1 and only a
        // longer one means sharing.
        const auto [first, last] = std::equal_range(names.begin(), names.end(), TargetHash(rooms, room));
        return last - first > 1;
    };

    for (std::int64_t room = 1; room <= rooms.Count(); ++room) {
        const rooms::Tsoba& shown = rooms.Room(room);
        runtime::WriteJsonString(out, shown.Description);
        for (const rooms::Direction direction : rooms::Directions) {
            const std::int64_t exit = rooms::Exit(shown, direction);
            // An exit of 0 is left out of the line, while a negative one is shown as leading to no
            // room.
            if (exit == 0)
                continue;
            out << " | " << rooms::DirectionName(direction) << ": ";
            if (exit == room)
                out << "itself";
            else if (exit < 0 || exit > rooms.Count())
                out << exit << " (no room)";
            else
                out << QuotedDescription(rooms.Room(exit).Description, ExitTargetCharacters)
                    << (shared(exit) ? " #" + std::to_string(exit) : std::string());
        }
        out << '\n';
    }
}

} // namespace mapdiff
