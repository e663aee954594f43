// The figures of a map and the summary line that ends check's findings: what
// the walks a player can take add up to.
#include "mapcheck/map_graph.h"
#include "mapcheck/map_lint.h"
#include "mapcheck/map_stats.h"
#include "tests/support/case_name.h"
#include "tests/support/loaded_map.h"
#include "tests/support/map_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mapcheck {
namespace {

using test_support::Corridor;
using test_support::MapFileBytes;
using test_support::PrintTo;
using test_support::ReadMapBytes;
using test_support::RoomSpec;

struct FiguresCase {
    const char* Name;
    std::vector<RoomSpec> Rooms;
    // Figures that a row leaves out take the defaults of MapStats, and the test compares them all
    // the same.
    mapcheck::MapStats Stats;
    // Written without the "summary: " that FormatFinding puts in front; the test adds it.
    std::string Summary; // the last line of check
};

class Figures : public testing::TestWithParam<FiguresCase> {};

TEST_P(Figures, CountWhatThePlayerMeets)
{
    const FiguresCase& row = GetParam();
    const mapcheck::LoadedMap map = ReadMapBytes(MapFileBytes(row.Rooms));
    const mapcheck::MapStats stats = mapcheck::MeasureMap(mapcheck::RoomsInOrder(map.Rooms));
    // The figures are compared one by one, so a failure shows which of them is wrong and the rest
    // are still checked.
    EXPECT_EQ(stats.Rooms, row.Stats.Rooms);
    EXPECT_EQ(stats.Exits, row.Stats.Exits);
    EXPECT_EQ(stats.OneWayExits, row.Stats.OneWayExits);
    EXPECT_EQ(stats.UnreachableRooms, row.Stats.UnreachableRooms);
    EXPECT_EQ(stats.TrapRooms, row.Stats.TrapRooms);
    EXPECT_EQ(stats.DeadEnds, row.Stats.DeadEnds);
    EXPECT_EQ(stats.ShortestWalk, row.Stats.ShortestWalk);
    const std::vector<mapcheck::Finding> findings = mapcheck::CheckMap(map);
    // back() needs at least one finding, so an empty list has to end the test here.
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.back().Level, mapcheck::Finding::Severity::Summary);
    EXPECT_EQ(mapcheck::FormatFinding(findings.back()), "summary: " + row.Summary);
    // Since the last finding is a summary, a count of 1 also rules out another one earlier in the
    // list.
    EXPECT_EQ(std::count_if(findings.begin(), findings.end(),
                  [](const mapcheck::Finding& f) { return f.Level == mapcheck::Finding::Severity::Summary; }),
        1);
}

// In TrapsAndASideRoom the 7 exits are three of room 1 and one each of rooms 2 to 5. One-way are 1
// east to 3 and 5 east to 1; 1 west to 6 does not count, because 6 is the final room. No exit
// leads to 5, so it is unreachable, and 3 and 4 lead only to each other, so both are traps. In
// OneRoom the start is also the final room, which gives a walk of 0 steps, not a missing walk.
INSTANTIATE_TEST_SUITE_P(Maps, Figures,
    testing::Values(
        FiguresCase{"OneRoom", {{"out"}}, {.Rooms = 1, .ShortestWalk = 0},
            "the shortest walk from room 1 to the final room takes 0 steps; 0 dead ends"},
        FiguresCase{"CorridorStartsAtADeadEnd", Corridor(4), {.Rooms = 4, .Exits = 6, .DeadEnds = 1, .ShortestWalk = 3},
            "the shortest walk from room 1 to the final room takes 3 steps; 1 dead end"},
        FiguresCase{"TrapsAndASideRoom",
            {{.Description = "a", .West = 6, .South = 2, .East = 3}, {.Description = "b", .North = 1},
                {.Description = "c", .South = 4}, {.Description = "d", .North = 3}, {.Description = "e", .East = 1},
                {"out"}},
            {.Rooms = 6, .Exits = 7, .OneWayExits = 2, .UnreachableRooms = 1, .TrapRooms = 2, .DeadEnds = 2,
                .ShortestWalk = 1},
            "the shortest walk from room 1 to the final room takes 1 step; 2 dead ends"},
        // Entering the final room wins: its exits are never taken, so nothing is reached through them.
        FiguresCase{"NothingIsReachedPastTheFinalRoom",
            {{.Description = "a", .East = 3}, {.Description = "b", .West = 1}, {.Description = "out", .West = 2}},
            {.Rooms = 3, .Exits = 3, .OneWayExits = 1, .UnreachableRooms = 1, .ShortestWalk = 1},
            "the shortest walk from room 1 to the final room takes 1 step; 0 dead ends"},
        FiguresCase{"FinalRoomOutOfReach", {{.Description = "a", .East = 2}, {.Description = "b", .West = 1}, {"out"}},
            {.Rooms = 3, .Exits = 2, .UnreachableRooms = 1, .TrapRooms = 2, .DeadEnds = 2},
            "no walk from room 1 reaches the final room; 2 dead ends"}),
    test_support::CaseName());

} // namespace
} // namespace mapcheck
