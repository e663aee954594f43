#pragma once
// The findings of roommap's check for the map the editor holds, each with the
// room it names, so that the author can go to it.

#include "mapcheck/map_lint.h"
#include "rooms/room.h"

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

struct MapFinding {
    std::string Text;      // as roommap check prints it, "error: room 3 north: ..."
    std::int64_t Room = 0; // the room it names; 0 for the map as a whole
    bool Summary = false;  // the line that sums the walks up, after the findings
};

// The room a finding's text names ("room 3 ..."), or 0.
std::int64_t RoomNamedBy(const mapcheck::Finding& finding);

// The lint of a complete map held in memory, read where it is.
std::vector<MapFinding> CheckRooms(const rooms::RoomList& list);

} // namespace editor
