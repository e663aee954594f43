#pragma once
// The figures of a maze, for an author who wants its size and shape at a glance.

#include "rooms/room.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace mapcheck {

struct MapStats {
    std::size_t Rooms = 0;
    std::size_t Exits = 0;         // exits that lead to a room of the map
    std::size_t OneWayExits = 0;   // as the lint names them
    std::size_t UnreachableRooms = 0;
    std::size_t TrapRooms = 0;     // reached from room 1, but the final room cannot be reached from them
    std::size_t DeadEnds = 0;
    std::optional<std::size_t> ShortestWalk{}; // steps from room 1 to the final room
};

MapStats MeasureMap(const std::vector<const rooms::Tsoba*>& maze);

} // namespace mapcheck
