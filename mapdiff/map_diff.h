#pragma once
// A map compared with another it came from: NEW explained as edits of OLD, in
// OLD's numbers, with the fewest changes found; or, when NEW does not look
// derived from OLD, the two compared room by room.

#include "mapdiff/change_count.h"
#include "mapdiff/explanation.h"
#include "mapdiff/rooms_by_number.h"

#include <cstdint>
#include <vector>

namespace mapdiff {

struct MapDiff {
    Explanation Explained;
    std::vector<ChangedRoom> Changed; // the kept rooms that changed, in order
    // Rooms deleted, fields changed and rooms appended; room by room, each room
    // that differs counts one.
    std::int64_t Changes = 0;
    // No explanation takes fewer changes (Changes when the search proved it).
    std::int64_t FewestPossible = 0;
    bool AnotherAsFew = false;
    bool Equal() const { return Changes == 0; }
    bool Derived() const { return !Explained.Positional; }
};

// NEW is taken for derived from OLD when one of them has no rooms, or when at
// least half of the rooms the explanation keeps, and one at least, are still
// known by their description or by their exits (one of the two unchanged);
// otherwise the maps are compared room by room.
MapDiff DiffMaps(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms);

// The room-by-room comparison, whatever the maps.
MapDiff DiffRoomByRoom(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms);

} // namespace mapdiff
