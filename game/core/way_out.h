#pragma once
// The shortest ways out of the maze from every room at once: one breadth-first
// walk backward from the final room over the exits that name rooms and that a
// typed line can take. Found once for a map and its keywords, after which the
// way from any room costs only its own length.

#include "mapcheck/map_graph.h"
#include "mapcheck/map_walks.h"
#include "rooms/room.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

class WayOut {
public:
    WayOut(const rooms::RoomList& list, mapcheck::UsableDirections usable);

    // How many moves the way out from room takes (0 in the final room); nothing
    // when the final room cannot be reached from it.
    std::optional<std::size_t> StepsFrom(std::int64_t room) const;
    // The first move of a shortest way out, the first such direction in the
    // order North, West, South, East; nothing without a way or in the final room.
    std::optional<rooms::Direction> FirstMove(std::int64_t room) const;
    // Every move of that way, until the final room.
    std::vector<rooms::Direction> Moves(std::int64_t room) const;

private:
    static constexpr std::uint32_t NoWay = UINT32_MAX;

    mapcheck::LinkTable links_;
    mapcheck::UsableDirections usable_;
    mapcheck::RoomTable<std::uint32_t> steps_; // element k - 1 for room k
};

} // namespace game
