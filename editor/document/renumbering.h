#pragma once
// Giving back what DeleteRoom took. DeleteRoom(n) lowers every exit above n by
// one and clears the exits that led to the removed room; raising the exits again
// undoes the lowering, and the few exits that a raise cannot tell apart from the
// ones it leaves alone are remembered before the deletion.

#include "rooms/room.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace editor {

// One exit as it was before a deletion, by the room's number then.
struct RememberedExit {
    std::int64_t Room = 0;
    std::size_t Side = 0; // the exit's place in the direction order, 0 for north
    std::int64_t Value = 0;
};

// A room taken out of the list, with its number.
struct RemovedRoom {
    std::int64_t Position = 0;
    rooms::Tsoba Room;
};

// The exits of list that a raise after DeleteRoom(list, n) would not give back,
// in list order; the exits of the room at skip (the one deleted) are not among them.
std::vector<RememberedExit> ExitsToRemember(const rooms::RoomList& list, std::int64_t n, std::int64_t skip);

// Undoes DeleteRoom(list, n) in one walk: the removed room, if any, goes back to
// its place and number, every other exit is raised and the remembered ones are
// set back. AddRoom makes the node; the rooms after the place move up by one.
// Returns the room now numbered current, or none.
rooms::TNizSoba* Undelete(rooms::RoomList& list, std::int64_t n, std::optional<RemovedRoom> removed,
                          const std::vector<RememberedExit>& remembered, std::int64_t current);

} // namespace editor
