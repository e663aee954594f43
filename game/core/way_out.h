#pragma once
// The shortest ways out of the maze from every room at once: one breadth-first
// walk backward from the final room over the exits that name rooms and that a
// typed line can take. Found once for a map and its keywords, after which the
// way from any room costs only its own length.

#include "rooms/room.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

// Which directions a typed line can take, by DirectionIndex.
using UsableDirections = std::array<bool, 4>;

class WayOut {
public:
    // A map of 2^32 - 1 rooms or more throws std::length_error.
    WayOut(const rooms::RoomList& list, UsableDirections usable);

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
    // A room's exits that name rooms and that a line can take, 0 for any other.
    using Links = std::array<std::uint32_t, 4>;

    std::vector<Links> links_;          // element k - 1 for room k
    std::vector<std::uint32_t> steps_;  // the same
};

} // namespace game
