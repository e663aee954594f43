/*
 * Words a difference between two map files as a line of text, and writes a whole map diff as one
 * JSON object. Deleted rooms come from the old rooms that have no new number, changed ones from
 * the diff's own list, and added ones from the end of the new map. Numbers taken from the new map
 * pass through InOldNumbers, except under "new_room", which keeps the new map's own number.
 */
#include "tools/roommap/diff_json.h"

#include "rooms/room.h"
#include "runtime/json_string.h"

namespace roommap {

namespace {

// Names for tools to look up; DifferenceText has its own wording for people.
const char* Key(FileDifference::Of what)
{
    return what == FileDifference::Of::Header ? "header" : "bytes_after_rooms";
}

void WriteRoomsList(std::ostream& out, const char* key, const std::vector<std::int64_t>& rooms)
{
    out << ",\n  \"" << key << "\": [";
    for (std::size_t k = 0; k < rooms.size(); ++k)
        out << (k ? ", " : "") << rooms[k];
    out << ']';
}

} // namespace

std::string DifferenceText(const FileDifference& difference)
{
    return std::string(difference.What == FileDifference::Of::Header ? "header" : "bytes after the rooms") + ": "
        + std::to_string(difference.Old) + " \u2192 " + std::to_string(difference.New);
}

void WriteDiffJson(std::ostream& out, const mapdiff::MapDiff& diff, const mapdiff::RoomsByNumber& oldRooms,
                   const mapdiff::RoomsByNumber& newRooms, const std::vector<FileDifference>& differences)
{
    const mapdiff::Explanation& explained = diff.Explained;
    // Files with the same rooms but a differing header or tail are not equal. Diff's exit status
    // rests on the same condition, so keep the two together.
    out << "{\n  \"equal\": " << (diff.Equal() && differences.empty() ? "true" : "false")
        << ",\n  \"derived\": " << (diff.Derived() ? "true" : "false") << ",\n  \"changes\": " << diff.Changes
        << ",\n  \"fewest_possible\": " << diff.FewestPossible
        << ",\n  \"another_as_few\": " << (diff.AnotherAsFew ? "true" : "false")
        << ",\n  \"old_rooms\": " << oldRooms.Count() << ",\n  \"new_rooms\": " << newRooms.Count();
    for (const FileDifference& difference : differences)
        out << ",\n  \"" << Key(difference.What) << "\": {\"old\": " << difference.Old << ", \"new\": " << difference.New
            << '}';

    std::vector<std::int64_t> deleted;
    // Rooms count from 1 but NewNumber from index 0, and a 0 in it means the room is gone: {1, 0,
    // 2, 3} gives deleted [2].
    for (std::int64_t room = 1; room <= explained.OldRooms(); ++room)
        if (explained.NewNumber[static_cast<std::size_t>(room - 1)] == 0)
            deleted.push_back(room);
    WriteRoomsList(out, "deleted", deleted);

    out << ",\n  \"changed\": [";
    // The first room starts a new line without a comma; later ones bring the comma with them.
    const char* separator = "\n    ";
    for (const mapdiff::ChangedRoom& room : diff.Changed) {
        const rooms::Tsoba& before = oldRooms.Room(room.OldRoom);
        const rooms::Tsoba& after = newRooms.Room(room.NewRoom);
        out << separator << "{\"room\": " << room.OldRoom << ", \"new_room\": " << room.NewRoom;
        // Only fields whose bit is set are written, so a missing key means the field did not
        // change.
        if (room.Fields & mapdiff::Bit(mapdiff::Field::Description)) {
            out << ", \"description\": {\"old\": ";
            runtime::WriteJsonString(out, before.Description);
            out << ", \"new\": ";
            runtime::WriteJsonString(out, after.Description);
            out << '}';
        }
        // The new exit is turned into old numbers so that both sides can be compared. If old room
        // 4 became room 3, a new exit to 3 is shown as 4.
        for (const rooms::Direction direction : rooms::Directions)
            if (room.Fields & mapdiff::Bit(mapdiff::ExitField(direction)))
                out << ", \"" << rooms::DirectionName(direction) << "\": {\"old\": " << rooms::Exit(before, direction)
                    << ", \"new\": " << explained.InOldNumbers(rooms::Exit(after, direction)) << '}';
        out << '}';
        separator = ",\n    ";
    }
    out << (diff.Changed.empty() ? "]" : "\n  ]");

    out << ",\n  \"added\": [";
    separator = "\n    ";
    // Kept rooms come first in the new map, so the added ones start right after them. With 3 kept
    // of 4 new rooms only room 4 is written.
    for (std::int64_t j = explained.Kept() + 1; j <= explained.NewRooms(); ++j) {
        const rooms::Tsoba& room = newRooms.Room(j);
        out << separator << "{\"room\": " << explained.InOldNumbers(j) << ", \"new_room\": " << j
            << ", \"description\": ";
        runtime::WriteJsonString(out, room.Description);
        // An added room has nothing to compare with, so each direction is written, also when its
        // exit is 0.
        for (const rooms::Direction direction : rooms::Directions)
            out << ", \"" << rooms::DirectionName(direction)
                << "\": " << explained.InOldNumbers(rooms::Exit(room, direction));
        out << '}';
        separator = ",\n    ";
    }
    out << (explained.Appended == 0 ? "]" : "\n  ]") << "\n}\n";
}

} // namespace roommap
