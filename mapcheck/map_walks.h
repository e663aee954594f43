#pragma once
// The walks a player can take through the maze: breadth-first from room 1 over
// the exits that name rooms, never on from the final room (entering it wins),
// and back from the final room to every room that still leads there.

#include "mapcheck/map_graph.h"
#include "rooms/room.h"

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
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

// A trap: a room reached from room 1 from which the final room cannot be
// reached. Only while the final room can be reached itself: without a way out,
// the map's error says so once.
inline bool IsTrap(bool reached, bool leadsToFinal, bool finalReached)
{
    return finalReached && reached && !leadsToFinal;
}

// The shortest walks as numbers of steps, kept to be corrected where an edit
// changes them (the editor's picture): element k - 1 for room k. Rooms are
// taken by index; exits(index, take) calls take(target) for the index of each
// room that an exit of room index leads to, leading(index, take) for each room
// with an exit into it.
inline constexpr std::uint32_t NoWalk = std::numeric_limits<std::uint32_t>::max();
using WalkSteps = std::vector<std::uint32_t>;

// On from the rooms to visit, breadth-first, each room reached in fewer steps
// than it was; never on from the final room, since entering it wins.
template <typename Exits>
void WalkOnFromFirst(WalkSteps& steps, std::deque<std::size_t>& toVisit, const Exits& exits)
{
    while (!toVisit.empty()) {
        const std::size_t index = toVisit.front();
        toVisit.pop_front();
        if (index + 1 == steps.size())
            continue;
        exits(index, [&](std::size_t next) {
            if (steps[index] + 1 < steps[next]) {
                steps[next] = steps[index] + 1;
                toVisit.push_back(next);
            }
        });
    }
}

// Back from the rooms to visit, each room that leads to one of them in fewer steps than it was.
template <typename Leading>
void WalkBackToFinal(WalkSteps& steps, std::deque<std::size_t>& toVisit, const Leading& leading)
{
    while (!toVisit.empty()) {
        const std::size_t index = toVisit.front();
        toVisit.pop_front();
        leading(index, [&](std::size_t from) {
            if (steps[index] + 1 < steps[from]) {
                steps[from] = steps[index] + 1;
                toVisit.push_back(from);
            }
        });
    }
}

// Every walk anew, in steps kept where they are: from room 1 of a map of rooms rooms,
template <typename Exits>
void WalkFromFirst(WalkSteps& steps, std::size_t rooms, const Exits& exits)
{
    steps.assign(rooms, NoWalk);
    if (rooms == 0)
        return;
    steps[0] = 0;
    std::deque<std::size_t> toVisit{0};
    WalkOnFromFirst(steps, toVisit, exits);
}

// and back from the final room.
template <typename Leading>
void WalkToFinal(WalkSteps& steps, std::size_t rooms, const Leading& leading)
{
    steps.assign(rooms, NoWalk);
    if (rooms == 0)
        return;
    steps[rooms - 1] = 0;
    std::deque<std::size_t> toVisit{rooms - 1};
    WalkBackToFinal(steps, toVisit, leading);
}

// Whether a room, not the final one, meets at most one other room through exits
// either way, so that the only way on is the way back: a dead end, when it can be reached.
bool IsDeadEnd(const LinkTable& links, const ExitsInto& into, std::size_t room);

} // namespace mapcheck
