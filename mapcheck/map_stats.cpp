/*
 * Measures a maze in one pass over its rooms. The link table is built once and shared by the walks
 * from room 1, the reverse links and the tests of single exits.
 */
#include "mapcheck/map_stats.h"

#include "mapcheck/map_graph.h"
#include "mapcheck/map_walks.h"

namespace mapcheck {

MapStats MeasureMap(const std::vector<const rooms::Tsoba*>& maze)
{
    const LinkTable links = LinksOf(maze);
    const WalksFromFirst walks(links);
    const ExitsInto into(links);
    const std::vector<std::uint8_t> leadsToFinal = LeadsToFinal(into);
    MapStats stats{.Rooms = maze.size()};
    // Rooms count from 1, so an empty maze has no final room to ask about.
    if (!maze.empty())
        stats.ShortestWalk = walks.StepsTo(maze.size());
    for (std::size_t k = 1; k <= maze.size(); ++k) {
        for (const std::int64_t exit : ExitsOf(*maze[k - 1])) {
            stats.Exits += NamesRoom(exit, maze.size()) ? 1 : 0;
            stats.OneWayExits += IsOneWay(links, static_cast<std::int64_t>(k), exit) ? 1 : 0;
        }
        // An unreachable room is counted only as that, while a reached one may be both a trap and
        // a dead end.
        if (!walks.Reached(k))
            ++stats.UnreachableRooms;
        else if (leadsToFinal[k - 1] == 0)
            ++stats.TrapRooms;
        if (walks.Reached(k) && IsDeadEnd(links, into, k))
            ++stats.DeadEnds;
    }
    return stats;
}

} // namespace mapcheck
