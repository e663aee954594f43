#pragma once
// roommap diff's output beyond the rooms' lines: what differs in the files
// themselves, and the whole diff as one JSON object for tools:
//   {"equal": false, "derived": true, "changes": 2, "fewest_possible": 2, "another_as_few": false,
//    "old_rooms": 4, "new_rooms": 4, "deleted": [2], "changed": [{"room": 4, "new_room": 3,
//    "description": {"old": "d", "new": "D"}}], "added": [{"room": 5, "new_room": 4, "description": "e",
//    "north": 0, "west": 0, "south": 0, "east": 0}]}
// with "header" and "bytes_after_rooms" ({"old": N, "new": M}) when those differ.
// Rooms and exits are in OLD's numbers, as the lines have them.

#include "mapdiff/map_diff.h"
#include "mapdiff/rooms_by_number.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace roommap {

struct FileDifference {
    enum class Of { Header, BytesAfterRooms } What;
    std::int64_t Old = 0;
    std::int64_t New = 0;
};

// "header: 7 → 5", "bytes after the rooms: 0 → 100".
std::string DifferenceText(const FileDifference& difference);

void WriteDiffJson(std::ostream& out, const mapdiff::MapDiff& diff, const mapdiff::RoomsByNumber& oldRooms,
                   const mapdiff::RoomsByNumber& newRooms, const std::vector<FileDifference>& differences);

} // namespace roommap
