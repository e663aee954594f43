#include "mapcheck/map_graph.h"

#include "mapcheck/directions.h"

namespace roommap {

std::vector<const rooms::Tsoba*> RoomsInOrder(const rooms::RoomList& list)
{
    std::vector<const rooms::Tsoba*> maze;
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
        maze.push_back(&node->Room);
    return maze;
}

bool NamesRoom(std::int64_t exit, std::size_t roomCount)
{
    return exit >= 1 && static_cast<std::uint64_t>(exit) <= roomCount;
}

std::vector<bool> ReachableFromFirst(const std::vector<const rooms::Tsoba*>& maze)
{
    std::vector<bool> reached(maze.size(), false);
    if (maze.empty())
        return reached;
    std::vector<std::size_t> toVisit{0};
    reached[0] = true;
    while (!toVisit.empty()) {
        const rooms::Tsoba& room = *maze[toVisit.back()];
        toVisit.pop_back();
        for (rooms::Direction direction : Directions) {
            const std::int64_t exit = rooms::Exit(room, direction);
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
    for (rooms::Direction direction : Directions)
        if (rooms::Exit(from, direction) == to)
            return true;
    return false;
}

} // namespace roommap
