// Where the map's picture puts its rooms: on the compass grid where the exits
// agree, blocks of agreeing rooms arranged by Graphviz, and rows for too many blocks.

#include "mappicture/map_layout.h"
#include "mapcheck/map_graph.h"
#include "tests/support/room_spec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace editor {
namespace {

using test_support::RoomSpec;
using test_support::RoomListOf;

MapLayout LayOut(const std::vector<RoomSpec>& specs, const LayoutBudget& budget = {})
{
    const rooms::RoomList list = RoomListOf(specs);
    return LayOutMap(mapcheck::RoomsInOrder(list), budget);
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
    const MapLayout laidOut = LayOut(map, {.Blocks = 60});
    EXPECT_EQ(laidOut.Blocks, 60u);
    EXPECT_FALSE(laidOut.InRows);
    const MapLayout inRows = LayOut(map, {.Blocks = 59});
    EXPECT_TRUE(inRows.InRows);
    ExpectNoBoxesOverlap(laidOut);
    ExpectNoBoxesOverlap(inRows);
}

TEST(MapLayout, TheBudgetCountsTheLinksBetweenBlocksToo)
{
    // A chain of 60 one-room blocks, each linked to the next: 59 links.
    std::vector<RoomSpec> map;
    for (int room = 1; room <= 60; ++room)
        map.push_back({"", 0, room < 60 ? room + 1 : 0, 0, room < 60 ? room + 1 : 0});
    EXPECT_FALSE(LayOut(map, {.Blocks = 60, .Links = 59}).InRows);
    const MapLayout inRows = LayOut(map, {.Blocks = 60, .Links = 58});
    EXPECT_TRUE(inRows.InRows);
    ExpectNoBoxesOverlap(inRows);
}

// The picture's width and height, boxes included.
std::pair<double, double> Sides(const MapLayout& layout)
{
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const Place& place : layout.Places) {
        left = std::min(left, place.X - RoomWidth / 2);
        right = std::max(right, place.X + RoomWidth / 2);
        top = std::min(top, place.Y - RoomHeight / 2);
        bottom = std::max(bottom, place.Y + RoomHeight / 2);
    }
    return {right - left, bottom - top};
}

std::vector<RoomSpec> Corridors(int corridors, int length)
{
    std::vector<RoomSpec> map;
    for (int corridor = 0; corridor < corridors; ++corridor)
        for (int step = 0; step < length; ++step) {
            const int room = corridor * length + step + 1;
            map.push_back({.Description = "", .West = step > 0 ? room - 1 : 0, .East = step + 1 < length ? room + 1 : 0});
        }
    return map;
}

std::vector<RoomSpec> Grid(int side)
{
    std::vector<RoomSpec> map;
    for (int room = 0; room < side * side; ++room) {
        const int x = room % side, y = room / side;
        map.push_back({"", y > 0 ? room + 1 - side : 0, x > 0 ? room : 0, y < side - 1 ? room + 1 + side : 0,
                       x < side - 1 ? room + 2 : 0});
    }
    return map;
}

TEST(MapLayout, LongChainsFoldSoThatThePicturesSidesStayWithinTheRatio)
{
    const struct {
        const char* Name;
        std::vector<RoomSpec> Map;
    } maps[] = {
        {"corridor of 100", Corridors(1, 100)},
        {"corridor of 3000", Corridors(1, 3000)},
        {"corridor of 20000", Corridors(1, 20000)},
        {"30 corridors of 60", Corridors(30, 60)},
        {"north-south corridor", [] {
             std::vector<RoomSpec> map;
             for (int room = 1; room <= 2000; ++room)
                 map.push_back({"", room > 1 ? room - 1 : 0, 0, room < 2000 ? room + 1 : 0, 0});
             return map;
         }()},
        {"grid of 60 x 60", Grid(60)},
    };
    for (const auto& map : maps) {
        const MapLayout layout = LayOut(map.Map);
        const auto [width, height] = Sides(layout);
        EXPECT_LE(std::max(width, height), MostSideRatio * std::min(width, height))
            << map.Name << ": " << width << " x " << height;
        if (map.Map.size() <= 3000)
            ExpectNoBoxesOverlap(layout);
    }
    // A grid keeps its shape whole: folding cuts only what grows long one way.
    EXPECT_EQ(LayOut(Grid(60)).Blocks, 1u);
    // Rooms stay in compass order within a fold: 2 east of 1.
    EXPECT_EQ(Offset(LayOut(Corridors(1, 3000)), 1, 2), std::make_pair(1.0, 0.0));
}

MapLayout LayOutAgain(const std::vector<RoomSpec>& specs, const EarlierLayout& earlier, const LayoutBudget& budget = {})
{
    const rooms::RoomList list = RoomListOf(specs);
    return LayOutMap(mapcheck::RoomsInOrder(list), budget, &earlier);
}

void ExpectSamePlace(const MapLayout& before, std::size_t beforeRoom, const MapLayout& after, std::size_t afterRoom)
{
    EXPECT_EQ(before.Places[beforeRoom - 1].X, after.Places[afterRoom - 1].X) << "room " << beforeRoom;
    EXPECT_EQ(before.Places[beforeRoom - 1].Y, after.Places[afterRoom - 1].Y) << "room " << beforeRoom;
}

TEST(MapLayout, RoomsAnEditDidNotTouchKeepTheirPlaces)
{
    // A corridor 1-2-3, a pair 4-5, and 6 and 7 on their own, 6 leading to 1.
    const std::vector<RoomSpec> map{{.Description = "1", .East = 2}, {.Description = "2", .West = 1, .East = 3},
        {.Description = "3", .West = 2}, {.Description = "4", .East = 5}, {.Description = "5", .West = 4},
        {.Description = "6", .West = 1}, {"7"}};
    const MapLayout before = LayOut(map);

    // 7 gets an exit west to 5: it joins 5, east of it; the rooms of other blocks do not move.
    std::vector<RoomSpec> joined = map;
    joined[6].West = 5;
    const MapLayout after = LayOutAgain(joined, Renumbered(before));
    for (const std::size_t room : {1, 2, 3, 6})
        ExpectSamePlace(before, room, after, room);
    EXPECT_EQ(Offset(after, 5, 7), std::make_pair(1.0, 0.0));
    ExpectNoBoxesOverlap(after);

    // Room 4 deleted: 5 loses its way west, the rooms above 4 are one lower and stay where they were.
    const std::vector<RoomSpec> deleted{map[0], map[1], map[2], {.Description = "5"}, map[5], map[6]};
    const MapLayout afterDeletion = LayOutAgain(deleted, Renumbered(before, 4));
    for (std::size_t room = 1; room <= 3; ++room)
        ExpectSamePlace(before, room, afterDeletion, room);
    for (std::size_t room = 5; room <= 7; ++room)
        ExpectSamePlace(before, room, afterDeletion, room - 1);
    ExpectNoBoxesOverlap(afterDeletion);

    // A room added at the end: the others keep their places, the new one stands apart.
    std::vector<RoomSpec> added = map;
    added.push_back({"8"});
    const MapLayout afterAdding = LayOutAgain(added, Renumbered(before, 0, 8));
    for (std::size_t room = 1; room <= 7; ++room)
        ExpectSamePlace(before, room, afterAdding, room);
    ExpectNoBoxesOverlap(afterAdding);
}

TEST(MapLayout, OneMoreBlockThanTheBudgetKeepsTheLayoutInsteadOfSwitchingToRows)
{
    std::vector<RoomSpec> map;
    for (int room = 1; room <= 60; ++room)
        map.push_back({"", 0, room < 60 ? room + 1 : 0, 0, room < 60 ? room + 1 : 0});
    const MapLayout before = LayOut(map, {.Blocks = 60});
    ASSERT_FALSE(before.InRows);
    map.push_back({"61"});
    const MapLayout after = LayOutAgain(map, Renumbered(before, 0, 61), {.Blocks = 60});
    EXPECT_FALSE(after.InRows);
    for (std::size_t room = 1; room <= 60; ++room)
        ExpectSamePlace(before, room, after, room);
    ExpectNoBoxesOverlap(after);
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
