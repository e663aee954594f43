/*
 * Gives each room its least number of moves to the final room, then reads the ways out off those
 * numbers. The constructor gathers the usable links, reverses them into a table of the rooms that
 * lead into each room, and walks that table from the last room. The queries only look things up:
 * FirstMove picks a link to a room one step nearer, and Moves repeats it. Room k is at index k -
 * 1, and link 0 means none.
 */
#include "game/core/way_out.h"

#include <stdexcept>

namespace game {

WayOut::WayOut(const rooms::RoomList& list, UsableDirections usable)
{
    // The limit lets the count fit 32 bits and keeps each step count, at most RoomCount - 1,
    // distinct from NoWay.
    if (list.RoomCount >= NoWay)
        throw std::length_error("A map of 2^32 - 1 rooms or more has no ways out that can be counted");
    const auto count = static_cast<std::uint32_t>(list.RoomCount);
    links_.assign(count, Links{});
    // For each room, the rooms that lead into it, in one flat table: those of
    // room k from start[k] on, up to start[k + 1].
    std::vector<std::uint32_t> start(std::size_t{count} + 2, 0);
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node && node->Id <= count; node = node->Next.get()) {
        const rooms::RoomExits exits = rooms::ExitsOf(node->Room);
        Links& links = links_[static_cast<std::size_t>(node->Id - 1)];
        for (std::size_t way = 0; way < exits.size(); ++way)
            if (usable[way] && exits[way] >= 1 && exits[way] <= count) {
                links[way] = static_cast<std::uint32_t>(exits[way]);
                // Counted one place further on, so that the running sums below turn counts into
                // starts: three rooms with links 1 to 2, 3 to 2 and 2 to 3 give start 0, 0, 0, 2,
                // 3, and the sources of room 2 are at 0 and 1.
                ++start[links[way] + 1];
            }
    }
    for (std::size_t room = 1; room < start.size(); ++room)
        start[room] += start[room - 1];
    std::vector<std::uint32_t> from(start.back());
    // The next free place for each room; a copy, since the walk below still needs start for its
    // bounds.
    std::vector<std::uint32_t> filled(start.begin(), start.end() - 1);
    for (std::uint32_t room = 1; room <= count; ++room)
        for (const std::uint32_t link : links_[room - 1])
            if (link != 0)
                from[filled[link]++] = room;

    steps_.assign(count, NoWay);
    if (count == 0)
        return;
    steps_[count - 1] = 0;
    std::vector<std::uint32_t> toVisit{count};
    toVisit.reserve(count);
    // The queue grows while it is walked, so it is read by index.
    for (std::size_t next = 0; next < toVisit.size(); ++next) {
        const std::uint32_t room = toVisit[next];
        for (std::uint32_t i = start[room]; i < start[room + 1]; ++i) {
            const std::uint32_t source = from[i];
            // Rooms are reached in order of distance, so the first count is the shortest; keeping
            // it also puts a room in the queue only once, whatever loops the maze has.
            if (steps_[source - 1] != NoWay)
                continue;
            steps_[source - 1] = steps_[room - 1] + 1;
            toVisit.push_back(source);
        }
    }
}

std::optional<std::size_t> WayOut::StepsFrom(std::int64_t room) const
{
    if (room < 1 || static_cast<std::uint64_t>(room) > steps_.size() || steps_[static_cast<std::size_t>(room - 1)] == NoWay)
        return std::nullopt;
    return steps_[static_cast<std::size_t>(room - 1)];
}

std::optional<rooms::Direction> WayOut::FirstMove(std::int64_t room) const
{
    const std::optional<std::size_t> steps = StepsFrom(room);
    if (!steps || *steps == 0)
        return std::nullopt;
    const Links& links = links_[static_cast<std::size_t>(room - 1)];
    for (rooms::Direction direction : rooms::Directions) {
        const std::uint32_t link = links[rooms::DirectionIndex(direction)];
        // From a room 3 steps away only a link to a room at 2 will do.
        if (link != 0 && steps_[link - 1] != NoWay && steps_[link - 1] + 1 == *steps)
            return direction;
    }
    return std::nullopt;
}

std::vector<rooms::Direction> WayOut::Moves(std::int64_t room) const
{
    std::vector<rooms::Direction> moves;
    // Each move lowers the step count by one, so this ends at the final room; a room without a way
    // out gives an empty list too.
    while (const std::optional<rooms::Direction> move = FirstMove(room)) {
        moves.push_back(*move);
        room = links_[static_cast<std::size_t>(room - 1)][rooms::DirectionIndex(*move)];
    }
    return moves;
}

} // namespace game
