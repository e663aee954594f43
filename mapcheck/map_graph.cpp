#include "mapcheck/map_graph.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace mapcheck {

namespace {

// Room lists keep their count; a list without one still gives all its rooms.
std::size_t ExpectedRooms(const rooms::RoomList& list)
{
    return list.RoomCount > 0 ? static_cast<std::size_t>(list.RoomCount) : 0;
}

} // namespace

std::vector<const rooms::Tsoba*> RoomsInOrder(const rooms::RoomList& list)
{
    std::vector<const rooms::Tsoba*> maze;
    maze.reserve(ExpectedRooms(list));
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
        maze.push_back(&node->Room);
    return maze;
}

bool NamesRoom(std::int64_t exit, std::size_t roomCount)
{
    return exit >= 1 && static_cast<std::uint64_t>(exit) <= roomCount;
}

LinkTable LinksOf(const std::vector<const rooms::Tsoba*>& maze)
{
    if (maze.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a map of 4294967295 rooms or more cannot be walked");
    LinkTable links(maze.size());
    for (std::size_t k = 0; k < maze.size(); ++k) {
        const RoomExits exits = ExitsOf(*maze[k]);
        for (std::size_t way = 0; way < exits.size(); ++way)
            links[k][way] = NamesRoom(exits[way], maze.size()) ? static_cast<std::uint32_t>(exits[way]) : 0;
    }
    return links;
}

std::vector<bool> ReachableFromFirst(const std::vector<const rooms::Tsoba*>& maze)
{
    std::vector<bool> reached(maze.size(), false);
    if (maze.empty())
        return reached;
    std::vector<std::size_t> toVisit{0};
    reached[0] = true;
    while (!toVisit.empty()) {
        const std::size_t room = toVisit.back();
        toVisit.pop_back();
        // Entering the final room wins: its exits are never taken.
        if (room == maze.size() - 1)
            continue;
        const RoomExits exits = ExitsOf(*maze[room]);
        for (const std::int64_t exit : exits) {
            if (!NamesRoom(exit, maze.size()) || reached[static_cast<std::size_t>(exit - 1)])
                continue;
            reached[static_cast<std::size_t>(exit - 1)] = true;
            toVisit.push_back(static_cast<std::size_t>(exit - 1));
        }
    }
    return reached;
}

bool HasExitTo(const rooms::Tsoba& from, std::int64_t to)
{
    const RoomExits exits = ExitsOf(from);
    return std::find(exits.begin(), exits.end(), to) != exits.end();
}

bool IsOneWay(const LinkTable& links, std::int64_t k, std::int64_t exit)
{
    const auto finalRoom = static_cast<std::int64_t>(links.size());
    if (!NamesRoom(exit, links.size()) || exit == k || exit == finalRoom || k == finalRoom)
        return false;
    const RoomLinks& back = links[static_cast<std::size_t>(exit - 1)];
    return std::find(back.begin(), back.end(), static_cast<std::uint32_t>(k)) == back.end();
}

} // namespace mapcheck
