// Where the map's picture puts its rooms: on the compass grid where the exits
// agree, blocks of agreeing rooms arranged by Graphviz, and rows for too many blocks.

#include "editor/picture/map_layout.h"
#include "mapcheck/map_graph.h"
#include "rooms/room_editing.h"
#include "tests/support/room_spec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace editor {
namespace {

using test_support::RoomSpec;

rooms::RoomList ListOf(const std::vector<RoomSpec>& specs)
{
    rooms::RoomList list;
    for (const RoomSpec& spec : specs) {
        rooms::AddRoom(list);
        list.LastRoom->Room = {spec.Description, spec.North, spec.West, spec.South, spec.East};
    }
    return list;
}

MapLayout LayOut(const std::vector<RoomSpec>& specs, std::size_t mostBlocks = MostBlocksLaidOut)
{
    const rooms::RoomList list = ListOf(specs);
    return LayOutMap(mapcheck::RoomsInOrder(list), mostBlocks);
}

// Where room b stands from room a, in grid steps.
std::pair<double, double> Offset(const MapLayout& layout, int a, int b)
{
    const Place& from = layout.Places[static_cast<std::size_t>(a - 1)];
    const Place& to = layout.Places[static_cast<std::size_t>(b - 1)];
    return {(to.X - from.X) / GridStepX, (to.Y - from.Y) / GridStepY};
}

void ExpectNoBoxesOverlap(const MapLayout& layout)
{
    for (std::size_t a = 0; a < layout.Places.size(); ++a)
        for (std::size_t b = a + 1; b < layout.Places.size(); ++b)
            EXPECT_TRUE(std::abs(layout.Places[a].X - layout.Places[b].X) >= RoomWidth
                        || std::abs(layout.Places[a].Y - layout.Places[b].Y) >= RoomHeight)
                << "rooms " << a + 1 << " and " << b + 1;
}

TEST(MapLayout, CompassExitsPlaceRoomsNorthUpWestLeftSouthDownEastRight)
{
    // 1 2
    // 3 4, joined both ways, with 4 reached only by exits into it.
    const MapLayout layout
        = LayOut({{.Description = "1", .South = 3, .East = 2}, {.Description = "2", .West = 1, .South = 4},
            {.Description = "3", .North = 1}, {.Description = "4", .North = 2, .West = 3}});
    EXPECT_EQ(layout.Blocks, 1u);
    EXPECT_FALSE(layout.InRows);
    EXPECT_EQ(Offset(layout, 1, 2), std::make_pair(1.0, 0.0));
    EXPECT_EQ(Offset(layout, 1, 3), std::make_pair(0.0, 1.0));
    EXPECT_EQ(Offset(layout, 1, 4), std::make_pair(1.0, 1.0));
    ExpectNoBoxesOverlap(layout);
}

TEST(MapLayout, RoomsWhoseExitsDisagreeAreBlocksOfTheirOwnArrangedByTheGraphLayout)
{
    // 1 east to 2 and 2 east back to 1: no grid holds both; 3 is west of 2;
    // 4 and 5 both claim the place north of 1.
    const std::vector<RoomSpec> map{{.Description = "1", .East = 2}, {.Description = "2", .West = 3, .East = 1},
        {.Description = "3", .East = 2}, {.Description = "4", .South = 1}, {.Description = "5", .South = 1, .East = 9}};
    const MapLayout layout = LayOut(map);
    EXPECT_GE(layout.Blocks, 3u);
    EXPECT_FALSE(layout.InRows);
    EXPECT_EQ(Offset(layout, 3, 2), std::make_pair(1.0, 0.0));
    ExpectNoBoxesOverlap(layout);
}

TEST(MapLayout, TooManyBlocksStandInRowsAndSaySo)
{
    // Each room's next room both west and east of it: every room a block of its own.
    std::vector<RoomSpec> map;
    for (int room = 1; room <= 60; ++room)
        map.push_back({"", 0, room < 60 ? room + 1 : 0, 0, room < 60 ? room + 1 : 0});
    const MapLayout laidOut = LayOut(map, 60);
    EXPECT_EQ(laidOut.Blocks, 60u);
    EXPECT_FALSE(laidOut.InRows);
    const MapLayout inRows = LayOut(map, 59);
    EXPECT_TRUE(inRows.InRows);
    ExpectNoBoxesOverlap(laidOut);
    ExpectNoBoxesOverlap(inRows);
}

TEST(MapLayout, ExitsToNoRoomAndToItselfPlaceNothing)
{
    const MapLayout layout
        = LayOut({{.Description = "1", .North = -4, .West = 1, .South = 7}, {.Description = "2", .North = 2}});
    EXPECT_EQ(layout.Places.size(), 2u);
    EXPECT_EQ(layout.Blocks, 2u);
    ExpectNoBoxesOverlap(layout);
    EXPECT_TRUE(LayOut({}).Places.empty());
}

} // namespace
} // namespace editor
