#pragma once
// The walks a player can take through the maze: breadth-first from room 1 over
// the exits that name rooms, never on from the final room (entering it wins),
// and back from the final room to every room that still leads there.

#include "mapcheck/map_graph.h"
#include "rooms/room.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mapcheck {

// Which directions the player can take, by DirectionIndex; keywords can leave one out.
using UsableDirections = std::array<bool, 4>;
inline constexpr UsableDirections EveryDirection{true, true, true, true};

// The shortest walks from room 1, each room reached by the first exit (in room
// order, then direction order) of the nearest room that leads there.
// Rooms are numbered from 1; a map of 2^32 - 1 rooms or more throws std::length_error.
class WalksFromFirst {
public:
    explicit WalksFromFirst(const std::vector<const rooms::Tsoba*>& maze, UsableDirections usable = EveryDirection);
    explicit WalksFromFirst(const LinkTable& links, UsableDirections usable = EveryDirection);

    bool Reached(std::size_t room) const { return cameFrom_[room - 1] != 0; }
    // The directions of a shortest walk from room 1 to room; nothing when it cannot be reached.
    std::optional<std::vector<rooms::Direction>> WalkTo(std::size_t room) const;
    // Its number of steps, without building it.
    std::optional<std::size_t> StepsTo(std::size_t room) const;

private:
    RoomTable<std::uint32_t> cameFrom_; // the room before, 0 for none; room 1 names itself
    RoomTable<std::uint8_t> way_;       // the direction index taken from there
};

// For each room, the rooms whose exits lead into it (each exit once).
class ExitsInto {
public:
    explicit ExitsInto(const std::vector<const rooms::Tsoba*>& maze);
    explicit ExitsInto(const LinkTable& links);
    // From the links and the number of links into each room, counted as they were read (ListLinks).
    ExitsInto(const LinkTable& links, RoomTable<std::uint32_t> intoCounts);
    std::span<const std::uint32_t> Into(std::size_t room) const;
    std::size_t RoomCount() const { return start_.size() - 1; }

private:
    RoomTable<std::uint32_t> start_; // where each room's sources begin in from_; one more at the end
    RoomTable<std::uint32_t> from_;
};

// For every room (element k - 1 for room k), whether the final room can be
// walked to from it (1) or not (0); 1 for the final room itself.
std::vector<std::uint8_t> LeadsToFinal(const ExitsInto& into);

// Whether a room, not the final one, meets at most one other room through exits
// either way, so that the only way on is the way back: a dead end, when it can be reached.
bool IsDeadEnd(const LinkTable& links, const ExitsInto& into, std::size_t room);

} // namespace mapcheck
