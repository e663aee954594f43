#pragma once
// The text that git shows of a map, one line a room, line k for room k: the
// description as a JSON string, then each exit by the room it leads to, named
// by the start of that room's description (with its number only where another
// room's description starts the same way):
//   "A hall whose roof fell long ago." | west: "You stand in a ruined gatehouse…" | east: "A dry well…"
// so that deleting a room changes only its own line and those of the rooms
// that led into it, and a description's change beyond its start only its own.

#include "mapdiff/rooms_by_number.h"

#include <cstddef>
#include <ostream>

namespace mapdiff {

// How much of a description names the room an exit leads to.
inline constexpr std::size_t ExitTargetCharacters = 40;

void WriteRoomLines(std::ostream& out, const RoomsByNumber& rooms);

} // namespace mapdiff
