#pragma once
// Giving back what UnlinkRoom took. UnlinkRoom(n) lowers every exit above n by
// one and clears the exits that led to the removed room; raising the exits again
// undoes the lowering, and the few exits that a raise cannot tell apart from the
// ones it leaves alone are remembered before the deletion.

#include "rooms/room.h"

#include <cstdint>
#include <vector>

namespace editor {

// One exit as it was before a deletion, by the room's number then.
struct RememberedExit {
    std::int64_t Room = 0;
    std::size_t Side = 0; // the exit's place in the direction order, 0 for north
    std::int64_t Value = 0;
};

// The exits of list that a raise after UnlinkRoom(list, n) would not give back,
// in list order; the exits of the room at skip (the one deleted) are not among them.
std::vector<RememberedExit> ExitsToRemember(const rooms::RoomList& list, std::int64_t n, std::int64_t skip);

// Undoes UnlinkRoom(list, n), which gave back removed, in one walk: removed goes
// back to its place (its Id), the rooms from there on are numbered one higher,
// every other room's exits are raised and the remembered ones set back.
void Undelete(rooms::RoomList& list, std::int64_t n, rooms::TNizSoba* removed,
              const std::vector<RememberedExit>& remembered);

} // namespace editor
