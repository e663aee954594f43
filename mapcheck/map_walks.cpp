/*
 * Answers which rooms can be reached from room 1, by what shortest walk, and which rooms still
 * lead to the final one. WalksFromFirst searches forwards once in its constructor and keeps one
 * step back per room, from which walks are rebuilt on request. ExitsInto turns the link table
 * round into one flat array, which LeadsToFinal follows backwards from the final room and
 * IsDeadEnd uses to see neighbours on the incoming side.
 */
#include "mapcheck/map_walks.h"

#include "mapcheck/map_graph.h"

#include <algorithm>
#include <utility>

namespace mapcheck {

namespace {

// The number of links into each room (element k - 1 for room k), and one element more, 0.
RoomTable<std::uint32_t> CountInto(const LinkTable& links)
{
    // The extra element ends up as the end of the last room's range in ExitsInto, so Into can read
    // start_[room] for every room.
    RoomTable<std::uint32_t> counts(links.size() + 1, 0);
    for (const RoomLinks& exits : links)
        CountLinksInto(exits, counts);
    return counts;
}

} // namespace

WalksFromFirst::WalksFromFirst(const std::vector<const rooms::Tsoba*>& maze, UsableDirections usable)
    : WalksFromFirst(LinksOf(maze), usable)
{
}

WalksFromFirst::WalksFromFirst(const LinkTable& links, UsableDirections usable)
    : cameFrom_(links.size(), 0), way_(links.size(), 0)
{
    if (links.empty())
        return;
    const auto finalRoom = static_cast<std::uint32_t>(links.size());
    // The queue is the order in which rooms are reached: cameFrom_ marks them.
    RoomTable<std::uint32_t> queue;
    queue.reserve(links.size());
    queue.push_back(1);
    // Naming itself marks room 1 as reached, so no exit back into it can overwrite the entry.
    // Walks traced back stop at room 1 and never follow it.
    cameFrom_[0] = 1;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const std::uint32_t room = queue[next];
        if (room == finalRoom)
            continue;
        const RoomLinks& exits = links[room - 1];
        for (std::size_t way = 0; way < exits.size(); ++way) {
            const std::uint32_t to = exits[way];
            if (!usable[way] || to == 0 || cameFrom_[to - 1] != 0)
                continue;
            // Marked when queued, not when visited, so a room enters the queue at most once. The
            // queue runs in order of distance, so the first room to get here lies on a shortest
            // walk.
            cameFrom_[to - 1] = room;
            way_[to - 1] = static_cast<std::uint8_t>(way);
            queue.push_back(to);
        }
    }
}

std::optional<std::size_t> WalksFromFirst::StepsTo(std::size_t room) const
{
    if (!Reached(room))
        return std::nullopt;
    std::size_t steps = 0;
    // With cameFrom_ holding 1, 1, 2, room 3 goes back to 2 and then to 1: two steps.
    for (std::size_t at = room; at != 1; at = cameFrom_[at - 1])
        ++steps;
    return steps;
}

std::optional<std::vector<rooms::Direction>> WalksFromFirst::WalkTo(std::size_t room) const
{
    if (!Reached(room))
        return std::nullopt;
    std::vector<rooms::Direction> walk;
    for (std::size_t at = room; at != 1; at = cameFrom_[at - 1])
        walk.push_back(rooms::Directions[way_[at - 1]]);
    // The directions were gathered from the far end, so they are turned into walking order.
    std::reverse(walk.begin(), walk.end());
    return walk;
}

ExitsInto::ExitsInto(const std::vector<const rooms::Tsoba*>& maze) : ExitsInto(LinksOf(maze))
{
}

ExitsInto::ExitsInto(const LinkTable& links) : ExitsInto(links, CountInto(links))
{
}

ExitsInto::ExitsInto(const LinkTable& links, RoomTable<std::uint32_t> intoCounts) : start_(std::move(intoCounts))
{
    // Placed from each room's end backwards, so that the counts become the
    // starts: one more pass over the exits and no list per room.
    std::uint32_t end = 0;
    // Each count becomes the end of its room's range: counts 1, 2, 0, 0 for three rooms become 1,
    // 3, 3, 3. Placing the links below lowers them to the starts 0, 1, 3, 3, so room 2 owns
    // elements 1 and 2.
    for (std::uint32_t& start : start_)
        start = end += start;
    from_.resize(end);
    // Filling backwards from the ends, with rooms and exits taken in reverse, leaves each room's
    // sources in ascending order.
    for (std::size_t k = links.size(); k >= 1; --k) {
        const RoomLinks& exits = links[k - 1];
        for (auto exit = exits.rbegin(); exit != exits.rend(); ++exit)
            if (*exit != 0)
                from_[--start_[*exit - 1]] = static_cast<std::uint32_t>(k);
    }
}

std::span<const std::uint32_t> ExitsInto::Into(std::size_t room) const
{
    return std::span<const std::uint32_t>(from_).subspan(start_[room - 1], start_[room] - start_[room - 1]);
}

std::vector<std::uint8_t> LeadsToFinal(const ExitsInto& into)
{
    std::vector<std::uint8_t> leads(into.RoomCount(), 0);
    if (leads.empty())
        return leads;
    // The order of visits does not matter here, only whether a room is found, so a stack is
    // enough. Marking before pushing keeps loops in the maze from running for ever.
    std::vector<std::uint32_t> toVisit{static_cast<std::uint32_t>(leads.size())};
    leads.back() = 1;
    while (!toVisit.empty()) {
        const std::uint32_t room = toVisit.back();
        toVisit.pop_back();
        for (const std::uint32_t from : into.Into(room)) {
            if (leads[from - 1] != 0)
                continue;
            leads[from - 1] = 1;
            toVisit.push_back(from);
        }
    }
    return leads;
}

bool IsDeadEnd(const LinkTable& links, const ExitsInto& into, std::size_t room)
{
    if (room == links.size())
        return false;
    // The one neighbour met so far, 0 for none. If exits lead to room 4 twice and room 7 leads in,
    // the first 4 is stored, the second is ignored and 7 makes meets return true, so the room is
    // no dead end.
    std::size_t other = 0;
    const auto meets = [&](std::size_t neighbour) {
        if (neighbour == room || neighbour == other)
            return false;
        if (other != 0)
            return true;
        other = neighbour;
        return false;
    };
    for (const std::uint32_t exit : links[room - 1])
        if (exit != 0 && meets(exit))
            return false;
    for (const std::uint32_t from : into.Into(room))
        if (meets(from))
            return false;
    return true;
}

} // namespace mapcheck
