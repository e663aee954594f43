// Where the map's picture puts its rooms: on the compass grid where the exits
// agree, blocks of agreeing rooms arranged by Graphviz, and rows for too many blocks.

#include "mappicture/map_layout.h"
#include "mapcheck/map_graph.h"
#include "tests/support/case_name.h"
#include "tests/support/room_list.h"
#include "tests/support/room_spec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <vector>

namespace mappicture {
namespace {

using test_support::RoomListOf;
using test_support::RoomSpec;

// Tests where rooms are placed, mostly by the steps between two rooms or by comparing places
// before and after an edit, not by fixed coordinates. LayOut lays a map out afresh, LayOutAgain
// does so from an earlier layout's places, and LiveLayout is told of edits one by one. An Edit
// changes the list of specs and tells the live layout the same, so that ExpectAValidLayout can
// hold the one against the other. Rooms are numbered from 1, while Places is indexed from 0.
MapLayout LayOut(const std::vector<RoomSpec>& specs, const LayoutBudget& budget = {})
{
    const rooms::RoomList list = RoomListOf(specs);
    return LayOutMap(mapcheck::RoomsInOrder(list), budget);
}

// Each room's next room both west and east of it: every room a block of its own,
// linked to the next.
std::vector<RoomSpec> OneRoomBlocks(int rooms)
{
    // The values stand in the order description, north, west, south, east. Room 1 gets west 2 and
    // east 2, which no grid can satisfy at once; the last room has no exits and is only led to.
    std::vector<RoomSpec> map;
    for (int room = 1; room <= rooms; ++room)
        map.push_back({"", 0, room < rooms ? room + 1 : 0, 0, room < rooms ? room + 1 : 0});
    return map;
}

// Where room b stands from room a, in grid steps.
std::pair<double, double> Offset(const MapLayout& layout, int a, int b)
{
    const Place& from = layout.Places[static_cast<std::size_t>(a - 1)];
    const Place& to = layout.Places[static_cast<std::size_t>(b - 1)];
    // Y grows to the south, so the room south of another is at (0, 1) and the one north of it at
    // (0, -1). The tests compare these pairs exactly.
    return {(to.X - from.X) / GridStepX, (to.Y - from.Y) / GridStepY};
}

// Places are the centres of boxes of one size, so two boxes are clear of each other when their
// centres are a full width apart across or a full height apart down; boxes that just touch pass.
// Every pair is compared, so the cost grows with the square of the rooms.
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
    // The exits close the ring 1-2-4-3 without a contradiction, so one block holds all four rooms.
    EXPECT_EQ(layout.Blocks, 1u);
    EXPECT_FALSE(layout.InRows);
    EXPECT_EQ(Offset(layout, 1, 2), std::make_pair(1.0, 0.0));
    EXPECT_EQ(Offset(layout, 1, 3), std::make_pair(0.0, 1.0));
    // No exit joins 1 and 4: the place follows from going east and then south, or south and then
    // east.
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
    // 1 and 2 cannot share a block, nor can 4 and 5 both stand in 1's, which makes three at least.
    // How the rest is divided is left to the layout, so only this lower bound is checked.
    EXPECT_GE(layout.Blocks, 3u);
    EXPECT_FALSE(layout.InRows);
    // 3 and 2 agree with each other, so they must stay side by side whatever becomes of 2's exit
    // to 1.
    EXPECT_EQ(Offset(layout, 3, 2), std::make_pair(1.0, 0.0));
    ExpectNoBoxesOverlap(layout);
}

TEST(MapLayout, TooManyBlocksStandInRowsAndSaySo)
{
    const std::vector<RoomSpec> map = OneRoomBlocks(60);
    // The budget is inclusive: 60 blocks fit a budget of 60, and the same map goes into rows at
    // 59.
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
    const std::vector<RoomSpec> map = OneRoomBlocks(60);
    // Only Links differs between the two calls, so the change to rows is due to the links alone.
    // Each room leads to the next by two exits, yet a budget of 59 is enough: a pair of blocks
    // counts as one link, not one for each exit.
    EXPECT_FALSE(LayOut(map, {.Blocks = 60, .Links = 59}).InRows);
    const MapLayout inRows = LayOut(map, {.Blocks = 60, .Links = 58});
    EXPECT_TRUE(inRows.InRows);
    ExpectNoBoxesOverlap(inRows);
}

// The picture's width and height, boxes included.
std::pair<double, double> Sides(const MapLayout& layout)
{
    // The limits start beyond any real coordinate, so the first place replaces all four. The
    // layout must have a room for the result to mean anything.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (const Place& place : layout.Places) {
        // Places are centres, hence half a box is added on each side.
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
            // With a length of 60, the first room of the second corridor is 60 + 0 + 1 = 61. The
            // ends of a corridor have exit 0, so that one corridor is never linked to the next.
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
        // Here room counts from 0 and the exits from 1. In Grid(3) the middle room has index 4 and
        // number 5, and its exits are north 2, west 4, south 8 and east 6; at an edge the exit is
        // 0.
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
             // The other corridors run west to east; this one makes sure that folding works for
             // height as well as for width.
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
        // The longer side is held against the shorter, so a picture too tall fails just as one too
        // wide does.
        EXPECT_LE(std::max(width, height), MostSideRatio * std::min(width, height))
            << map.Name << ": " << width << " x " << height;
        // For 3000 rooms the overlap check compares about 4.5 million pairs, for 20000 about 200
        // million, so the larger maps are checked for their sides only.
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
    // The earlier places must already be in the numbers of these specs, which is why callers pass
    // them through Renumbered, naming the room deleted or added.
    const rooms::RoomList list = RoomListOf(specs);
    return LayOutMap(mapcheck::RoomsInOrder(list), budget, &earlier);
}

void ExpectSamePlace(const MapLayout& before, std::size_t beforeRoom, const MapLayout& after, std::size_t afterRoom)
{
    // Equality is exact on purpose: a room that keeps its place must keep the very same
    // coordinates. Two numbers are taken because a deletion gives a room a new one.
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
    // Index 6 is room 7. Rooms 4 and 5 are left out of the comparison below, since their block
    // gains a room; only 7's place beside 5 is required.
    joined[6].West = 5;
    const MapLayout after = LayOutAgain(joined, Renumbered(before));
    for (const std::size_t room : {1, 2, 3, 6})
        ExpectSamePlace(before, room, after, room);
    EXPECT_EQ(Offset(after, 5, 7), std::make_pair(1.0, 0.0));
    ExpectNoBoxesOverlap(after);

    // Room 4 deleted: 5 loses its way west, the rooms above 4 are one lower and stay where they were.
    const std::vector<RoomSpec> deleted{map[0], map[1], map[2], {.Description = "5"}, map[5], map[6]};
    // The 4 names the deleted room in the old numbers. The exits written in the new map need no
    // change of number, as they lead only to rooms below 4.
    const MapLayout afterDeletion = LayOutAgain(deleted, Renumbered(before, 4));
    for (std::size_t room = 1; room <= 3; ++room)
        ExpectSamePlace(before, room, afterDeletion, room);
    // Old room 5 is compared with new room 4, old 6 with 5 and old 7 with 6.
    for (std::size_t room = 5; room <= 7; ++room)
        ExpectSamePlace(before, room, afterDeletion, room - 1);
    ExpectNoBoxesOverlap(afterDeletion);

    // A room added at the end: the others keep their places, the new one stands apart.
    std::vector<RoomSpec> added = map;
    added.push_back({"8"});
    // The 0 says that no room was deleted; 8 is both the added room's number and the new count of
    // rooms.
    const MapLayout afterAdding = LayOutAgain(added, Renumbered(before, 0, 8));
    for (std::size_t room = 1; room <= 7; ++room)
        ExpectSamePlace(before, room, afterAdding, room);
    ExpectNoBoxesOverlap(afterAdding);
}

TEST(MapLayout, OneMoreBlockThanTheBudgetKeepsTheLayoutInsteadOfSwitchingToRows)
{
    std::vector<RoomSpec> map = OneRoomBlocks(60);
    const MapLayout before = LayOut(map, {.Blocks = 60});
    // If the first layout were in rows already, the checks below would say nothing about keeping a
    // graph layout.
    ASSERT_FALSE(before.InRows);
    map.push_back({"61"});
    // There are now 61 blocks for a budget of 60. Laid out afresh such a map would go into rows
    // and every room would move; the earlier places prevent that.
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
    // A room without a usable exit still gets a place and a block of its own. Here -4 and 7 name
    // no room, and the exits 1 and 2 lead back to the rooms they start from.
    EXPECT_EQ(layout.Places.size(), 2u);
    EXPECT_EQ(layout.Blocks, 2u);
    ExpectNoBoxesOverlap(layout);
    EXPECT_TRUE(LayOut({}).Places.empty());
}

// The order north, west, south, east is the one the steps in ExpectAValidLayout and the arguments
// of NewExits rely on.
rooms::RoomExits ExitsOf(const RoomSpec& room)
{
    return {room.North, room.West, room.South, room.East};
}

// Every exit between two rooms of one block leads to the neighbouring place that
// way, no two boxes overlap, and the blocks are as many as the layout says.
void ExpectAValidLayout(const LiveLayout& live, const std::vector<RoomSpec>& map)
{
    const MapLayout& layout = live.Layout();
    // The places are indexed by room below, so a wrong count must end this check first.
    ASSERT_EQ(layout.Places.size(), map.size());
    ExpectNoBoxesOverlap(layout);
    // One step for each exit, in the order of ExitsOf, with north as -1 because Y grows to the
    // south.
    constexpr std::pair<double, double> Steps[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    std::set<std::size_t> blocks;
    for (int room = 1; room <= static_cast<int>(map.size()); ++room) {
        blocks.insert(live.BlockOf(room));
        const rooms::RoomExits exits = ExitsOf(map[static_cast<std::size_t>(room - 1)]);
        for (std::size_t side = 0; side < exits.size(); ++side) {
            const std::int64_t exit = exits[side];
            // Left out are exits to no room, such as 0, -1 or a number past the end, exits to the
            // room itself, and exits into another block, which may stand anywhere.
            if (exit >= 1 && exit <= static_cast<std::int64_t>(map.size()) && exit != room
                && live.BlockOf(exit) == live.BlockOf(room)) {
                EXPECT_EQ(Offset(layout, room, static_cast<int>(exit)), Steps[side])
                    << "room " << room << "'s exit " << side << " to " << exit;
            }
        }
    }
    // Counts the blocks that really hold rooms, so a block left empty by an edit but still counted
    // would show here.
    EXPECT_EQ(blocks.size(), layout.Blocks);
}

// The map after Brisi of room: exits that led to it 0, those above it one lower.
std::vector<RoomSpec> WithoutRoom(std::vector<RoomSpec> map, std::int64_t room)
{
    map.erase(map.begin() + (room - 1));
    // Deleting room 3 turns an exit 3 into 0 and 5 into 4, and leaves 2 and -1 alone. Numbers past
    // the end go down too, so they still name no room.
    for (RoomSpec& other : map)
        for (std::int64_t* exit : {&other.North, &other.West, &other.South, &other.East})
            *exit = *exit == room ? 0 : *exit > room ? *exit - 1 : *exit;
    return map;
}

// An edit of the map and the same edit told to the layout.
using Edit = std::function<void(std::vector<RoomSpec>& map, LiveLayout& live)>;

// exits: north, west, south, east.
Edit NewExits(int room, rooms::RoomExits exits)
{
    // Captured by value, because the edit is run long after this function has returned.
    return [=](std::vector<RoomSpec>& map, LiveLayout& live) {
        RoomSpec& changed = map[static_cast<std::size_t>(room - 1)];
        // The whole room is written anew: a 0 among the exits removes the one that was there, and
        // only the description is carried over.
        changed = {changed.Description, exits[0], exits[1], exits[2], exits[3]};
        live.ExitsChanged(room, ExitsOf(changed));
    };
}

Edit Append(RoomSpec room)
{
    return [=](std::vector<RoomSpec>& map, LiveLayout& live) {
        map.push_back(room);
        // The exits are in the numbers of the map with the new room in it, which takes the next
        // free number; the others keep theirs.
        live.Appended(ExitsOf(room));
    };
}

Edit Delete(int room)
{
    return [=](std::vector<RoomSpec>& map, LiveLayout& live) {
        // The layout is given only the room's number and must clear and renumber exits by itself,
        // as WithoutRoom does for the specs.
        map = WithoutRoom(map, room);
        live.Deleted(room);
    };
}

Edit DeleteAndPutBack(int room)
{
    return [=](std::vector<RoomSpec>& map, LiveLayout& live) {
        // The specs stay as they are, since the deletion and its undo cancel out. PutBack is given
        // the whole map because a deletion also clears other rooms' exits: with 6 deleted, 7 loses
        // its way north, and the room put back could not tell that by itself.
        live.Deleted(room);
        const rooms::RoomList list = RoomListOf(map);
        live.PutBack(room, mapcheck::RoomsInOrder(list));
    };
}

// A corridor 1-2-3-4-5 west to east, a pair 6 over 7, and 8 on its own.
const std::vector<RoomSpec> Rooms{{.Description = "1", .East = 2}, {.Description = "2", .West = 1, .East = 3},
    {.Description = "3", .West = 2, .East = 4}, {.Description = "4", .West = 3, .East = 5},
    {.Description = "5", .West = 4}, {.Description = "6", .South = 7}, {.Description = "7", .North = 6},
    {.Description = "8"}};

// A room missing from Kept is free to move, and ExpectAValidLayout then decides whether its new
// place will do. Change must leave the specs and the live layout describing the same map.
struct LiveEdit {
    const char* Name;
    std::vector<RoomSpec> Map;
    Edit Change;
    // Rooms that keep their places: the number before the edit and after it.
    std::vector<std::pair<int, int>> Kept;
    // What else holds after it, if anything.
    std::function<void(const MapLayout& before, const LiveLayout& after)> Then;
};

class LiveLayoutEdits : public testing::TestWithParam<LiveEdit> {};

TEST_P(LiveLayoutEdits, PlaceAgainOnlyWhatTheEditTouched)
{
    const LiveEdit& edit = GetParam();
    std::vector<RoomSpec> map = edit.Map;
    const rooms::RoomList list = RoomListOf(map);
    LiveLayout live(mapcheck::RoomsInOrder(list));
    // Held by value, so that the edit on the next line but one cannot alter the places it is
    // compared with.
    const MapLayout before = live.Layout();
    edit.Change(map, live);
    for (const auto& [was, is] : edit.Kept)
        ExpectSamePlace(before, static_cast<std::size_t>(was), live.Layout(), static_cast<std::size_t>(is));
    ExpectAValidLayout(live, map);
    // Calling an empty std::function throws, so cases with nothing more to check are passed over.
    if (edit.Then)
        edit.Then(before, live);
}

// For edits that renumber nothing: each room is paired with its own number.
std::vector<std::pair<int, int>> Same(std::initializer_list<int> rooms)
{
    std::vector<std::pair<int, int>> kept;
    for (const int room : rooms)
        kept.emplace_back(room, room);
    return kept;
}

INSTANTIATE_TEST_SUITE_P(
    MapLayout, LiveLayoutEdits,
    testing::Values(
        LiveEdit{.Name = "AnExitThatAgreesWithItsBlockMovesNothing",
            .Map = Rooms,
            .Change = NewExits(7, {6, 0, 0, 8}),
            .Kept = Same({1, 2, 3, 4, 5, 6, 7, 8}),
            .Then = {}},
        LiveEdit{.Name = "AnExitThatDisagreesTakesItsRoomOutOfTheBlock",
            .Map = Rooms,
            .Change = NewExits(3, {0, 2, 0, 1}),
            .Kept = Same({1, 2, 4, 5, 6, 7, 8}),
            .Then =
                [](const MapLayout&, const LiveLayout& after) {
                    // Room 3 now claims 2 to its west and 1 to its east, but 1 stands two steps
                    // west of it, so 3 is the one that must leave.
                    EXPECT_NE(after.BlockOf(3), after.BlockOf(2));
                    // 4 was tied to 2 only through 3. The rest of the corridor stays one block all
                    // the same, with a gap where 3 stood, and so nobody else moves.
                    EXPECT_EQ(after.BlockOf(4), after.BlockOf(2));
                }},
        LiveEdit{.Name = "AnExitToABlockJoinsARoomThatStoodAlone",
            .Map = Rooms,
            .Change = NewExits(8, {0, 5, 0, 0}),
            .Kept = Same({1, 2, 3, 4, 5, 6, 7}),
            .Then = [](const MapLayout&,
                        const LiveLayout& after) { EXPECT_EQ(Offset(after.Layout(), 5, 8), std::make_pair(1.0, 0.0)); }},
        LiveEdit{.Name = "DodajStandsApart",
            .Map = Rooms,
            .Change = Append({"9"}),
            .Kept = Same({1, 2, 3, 4, 5, 6, 7, 8}),
            .Then = [](const MapLayout& before,
                        const LiveLayout& after) { EXPECT_EQ(after.Layout().Blocks, before.Blocks + 1); }},
        LiveEdit{.Name = "DodajOfARoomAnExitNamedJoinsIt",
            .Map = [] {
                std::vector<RoomSpec> map = Rooms;
                // Room 7 leads south to 9 while the map has only 8 rooms. The exit places nothing
                // until the append gives that number a room.
                map[6].South = 9;
                return map;
            }(),
            .Change = Append({.Description = "9", .North = 7}),
            .Kept = Same({1, 2, 3, 4, 5, 6, 7, 8}),
            .Then = [](const MapLayout&,
                        const LiveLayout& after) { EXPECT_EQ(Offset(after.Layout(), 7, 9), std::make_pair(0.0, 1.0)); }},
        LiveEdit{.Name = "BrisiRenumbersTheRestWhereTheyStood",
            .Map = Rooms,
            .Change = Delete(2),
            .Kept = {{1, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}},
            .Then = {}},
        LiveEdit{.Name = "TheUndoOfBrisiPutsTheRoomBackWhereItStood",
            .Map = Rooms,
            .Change = DeleteAndPutBack(6),
            .Kept = Same({1, 2, 3, 4, 5, 6, 7, 8}),
            .Then = {}},
        LiveEdit{.Name = "TheLastRoomRemovedLeavesTheOthers",
            .Map = Rooms,
            .Change =
                [](std::vector<RoomSpec>& map, LiveLayout& live) {
                    map.pop_back();
                    map[6].South = 0;
                    live.ExitsChanged(7, ExitsOf(map[6]));
                    // No number is passed: the room with the highest one goes, so the others keep
                    // theirs.
                    live.LastRemoved();
                },
            .Kept = Same({1, 2, 3, 4, 5, 6, 7}),
            .Then = {}},
        LiveEdit{.Name = "AMapTheLayoutDidNotFollowIsLaidOutWholeItsRoomsKept",
            .Map = Rooms,
            .Change =
                [](std::vector<RoomSpec>& map, LiveLayout& live) {
                    // Two rooms more than the one put back: some edits were not told.
                    map.insert(map.begin() + 7, {.Description = "new", .West = 3});
                    map.push_back({"other"});
                    // The live layout knows 8 rooms, so one put back would make 9, but this list
                    // has 10. The old room 8 is now 9, which is why Kept ends at 7.
                    const rooms::RoomList list = RoomListOf(map);
                    live.PutBack(8, mapcheck::RoomsInOrder(list));
                },
            .Kept = Same({1, 2, 3, 4, 5, 6, 7}),
            .Then = {}}),
    test_support::CaseName());

// Random edits one after another: after each the layout is valid, and every room
// the edit did not touch stands where it stood.
TEST(MapLayout, ALongRunOfEditsKeepsEveryUntouchedRoomInPlace)
{
    std::mt19937 random(18);
    std::vector<RoomSpec> map = Grid(6);
    const rooms::RoomList list = RoomListOf(map);
    LiveLayout live(mapcheck::RoomsInOrder(list));
    // Both ends are included.
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 300; ++round) {
        // A copy, since the live layout goes on changing through the round.
        const MapLayout before = live.Layout();
        const int rooms = static_cast<int>(map.size());
        // With fewer than four rooms only exits are edited, so the map never falls below three and
        // a room can always be picked. Otherwise six kinds in ten change exits, two append, one
        // deletes and one deletes and undoes it.
        const int kind = rooms < 4 ? 1 : pick(0, 9);
        // The rooms the layout says it placed again, in the numbers they have after the edit.
        std::vector<std::int64_t> moved;
        // Rooms by their number before the edit, and that number after it, 0 for none.
        std::vector<int> renumbered(static_cast<std::size_t>(rooms) + 1);
        for (int room = 1; room <= rooms; ++room)
            renumbered[static_cast<std::size_t>(room)] = room;
        if (kind <= 5) {
            const int room = pick(1, rooms);
            RoomSpec& changed = map[static_cast<std::size_t>(room - 1)];
            // Each exit is drawn anew one time in three. The range takes in -1, 0, the room itself
            // and two numbers past the end; those two may come to name a room after later appends.
            for (std::int64_t* exit : {&changed.North, &changed.West, &changed.South, &changed.East})
                if (pick(0, 2) == 0)
                    *exit = pick(-1, rooms + 2);
            moved = live.ExitsChanged(room, ExitsOf(changed));
            // A change of exits may move the changed room and no other.
            EXPECT_TRUE(moved.empty() || moved == std::vector<std::int64_t>{room}) << "round " << round;
        } else if (kind <= 7) {
            // A west exit of 0 leaves the new room without any. With more than one room led to,
            // several new rooms may claim the same place east of one, which the layout has to
            // settle.
            map.push_back({.Description = "new", .West = pick(0, rooms)});
            moved = live.Appended(ExitsOf(map.back()));
        } else if (kind == 8) {
            const int room = pick(1, rooms);
            map = WithoutRoom(map, room);
            moved = live.Deleted(room);
            // A deletion only takes a room away; the others get new numbers but no new places.
            EXPECT_TRUE(moved.empty());
            for (int other = 1; other <= rooms; ++other)
                renumbered[static_cast<std::size_t>(other)] = other == room ? 0 : other > room ? other - 1 : other;
        } else {
            const int room = pick(1, rooms);
            live.Deleted(room);
            // The map was not touched, so it is the state to go back to. The numbers after the
            // undo are those from before, and renumbered stays as it was filled.
            const rooms::RoomList now = RoomListOf(map);
            moved = live.PutBack(room, mapcheck::RoomsInOrder(now));
        }
        // Each earlier room that still exists must either be reported as moved or stand exactly
        // where it stood, so this checks the report as well as the places. An appended room has no
        // earlier place and is not looked at.
        for (int room = 1; room <= rooms; ++room) {
            const int after = renumbered[static_cast<std::size_t>(room)];
            if (after != 0 && std::find(moved.begin(), moved.end(), after) == moved.end())
                ExpectSamePlace(before, static_cast<std::size_t>(room), live.Layout(), static_cast<std::size_t>(after));
        }
        ExpectAValidLayout(live, map);
        // Later rounds build on this layout, so the run ends at the first round that fails instead
        // of repeating its errors.
        if (testing::Test::HasFailure())
            FAIL() << "after round " << round;
    }
}

} // namespace
} // namespace mappicture
