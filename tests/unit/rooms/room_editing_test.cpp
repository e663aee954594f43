/*
 * Checks how rooms are added to, deleted from and unlinked from a room list. A list is filled from
 * room specs or read from map bytes, edited, and compared with the expected specs through RoomsOf,
 * while Consistent checks the list as a whole. The rules under test are that room numbers run from
 * 1 without gaps, that exits follow the renumbering, and that FirstRoom, LastRoom, CurrentRoom and
 * RoomCount stay in step with the nodes. One table of deletions serves both DeleteRoom and
 * UnlinkRoom.
 */
#include "tests/unit/rooms/room_fixtures.h"
#include "rooms/room_editing.h"
#include "rooms/room_file.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rooms {
namespace {

using namespace fixtures;

TEST(AddRoom, OnAnEmptyListMakesRoomOne)
{
    RoomList list;
    AddRoom(list);
    ASSERT_NE(list.FirstRoom, nullptr);
    EXPECT_EQ(list.FirstRoom->Id, 1);
    EXPECT_EQ(list.LastRoom, list.FirstRoom.get());
    EXPECT_EQ(list.CurrentRoom, list.FirstRoom.get());
    EXPECT_EQ(list.RoomCount, 1);
    // The new room has no description and no exits, like a default spec.
    EXPECT_EQ(RoomsOf(list), std::vector<RoomSpec>{{}});
}

TEST(AddRoom, AppendsAfterAMapRead)
{
    RoomList list;
    const std::string bytes = fixtures::MapFileBytes({{"1"}, {"2"}, {"3"}, {"4"}, {.Description = "5", .West = 4}});
    runtime::MemoryInput input(bytes);
    ASSERT_EQ(ReadRooms(input, list, RoomReader::Editor), 5);
    // Taken before the append, so the next check shows that the new node was linked behind the old
    // last one.
    TNizSoba* fifth = list.LastRoom;
    AddRoom(list);
    EXPECT_EQ(fifth->Next.get(), list.LastRoom);
    EXPECT_EQ(list.LastRoom->Id, 6);
    EXPECT_EQ(list.CurrentRoom, list.LastRoom);
    EXPECT_EQ(list.RoomCount, 6);
    EXPECT_TRUE(Consistent(list));
    EXPECT_EQ(RoomsOf(list).back(), RoomSpec{});
}

// A list before and after removing room N. Equal sizes in Before and After mean that nothing was
// to be removed, and the unlink test relies on this.
struct DeleteCase {
    const char* Name;
    std::vector<RoomSpec> Before;
    std::int64_t N;
    std::vector<RoomSpec> After;
};

class DeleteRoomTable : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteRoomTable, RemovesAndRenumbers)
{
    const DeleteCase& c = GetParam();
    RoomList list;
    FillList(list, c.Before);
    // Cleared so that the outcome does not depend on which room FillList leaves designated.
    list.CurrentRoom = nullptr;
    DeleteRoom(list, c.N);
    EXPECT_TRUE(Consistent(list));
    EXPECT_EQ(RoomsOf(list), c.After);
}

// The same removal, the node handed over instead of destroyed; appended, it is the last room.
TEST_P(DeleteRoomTable, UnlinkRoomRemovesTheSameAndHandsTheNodeOver)
{
    const DeleteCase& c = GetParam();
    RoomList list;
    FillList(list, c.Before);
    list.CurrentRoom = nullptr;
    // The node no longer belongs to the list. The test holds it by raw pointer until AppendRoom
    // gives it back.
    TNizSoba* removed = UnlinkRoom(list, c.N);
    EXPECT_TRUE(Consistent(list));
    EXPECT_EQ(RoomsOf(list), c.After);
    if (c.Before.size() == c.After.size()) {
        EXPECT_EQ(removed, nullptr);
        return;
    }
    ASSERT_NE(removed, nullptr);
    // Number 0 stands for room 1, so the expected room is at least 1. The removed node keeps the
    // number it had in the list.
    const std::int64_t number = std::max<std::int64_t>(c.N, 1);
    EXPECT_EQ(removed->Id, number);
    EXPECT_EQ(removed->Next, nullptr);
    EXPECT_EQ(removed->Room.Description, c.Before[static_cast<std::size_t>(number - 1)].Description);
    AppendRoom(list, removed);
    EXPECT_EQ(list.LastRoom, removed);
    EXPECT_EQ(list.CurrentRoom, removed);
    // Appending gives the node a new number. With four rooms and N = 2, the removed room comes
    // back as room 4 behind the three that stayed.
    EXPECT_EQ(removed->Id, list.RoomCount);
    EXPECT_TRUE(Consistent(list));
}

// An exit to the removed room becomes 0, an exit with a higher number drops by one, and the rest
// stay, negative ones included. Deleting room 2 of four clears the exits of r1 and r3 that led to
// it and turns r4's north exit from 3 into 2. The lowering does not ask whether the target exists:
// an exit 9 in a map of three rooms becomes 8.
INSTANTIATE_TEST_SUITE_P(Table, DeleteRoomTable,
    testing::Values(DeleteCase{"FourRoomsDeleteTwo",
                        {{.Description = "r1", .East = 2}, {"r2"}, {.Description = "r3", .West = 2},
                            {.Description = "r4", .North = 3}},
                        2, {{.Description = "r1"}, {.Description = "r3"}, {.Description = "r4", .North = 2}}},
        DeleteCase{"ZeroDeletesRoomOne",
            {{.Description = "a", .North = 2, .West = 3, .South = 1},
                {.Description = "b", .North = 1, .South = 3, .East = 3},
                {.Description = "c", .North = 2, .West = 2, .East = 1}},
            0, {{.Description = "b", .South = 2, .East = 2}, {.Description = "c", .North = 1, .West = 1}}},
        DeleteCase{"OneDeletesRoomOne",
            {{.Description = "a", .North = 2, .West = 3, .South = 1},
                {.Description = "b", .North = 1, .South = 3, .East = 3},
                {.Description = "c", .North = 2, .West = 2, .East = 1}},
            1, {{.Description = "b", .South = 2, .East = 2}, {.Description = "c", .North = 1, .West = 1}}},
        DeleteCase{"ExitPastTheLastRoomIsLowered",
            {{.Description = "a", .North = 9}, {.Description = "b", .West = 9},
                {.Description = "c", .South = 9, .East = 3}},
            3, {{.Description = "a", .North = 8}, {.Description = "b", .West = 8}}},
        DeleteCase{"ExitPastTheLastRoomAfterMiddleDelete",
            {{.Description = "a", .North = 9}, {"b"}, {.Description = "c", .East = 9}}, 2,
            {{.Description = "a", .North = 8}, {.Description = "c", .East = 8}}},
        DeleteCase{"NegativeExitsStay", {{.Description = "a", .North = -5, .East = 2}, {.Description = "b", .West = 1}},
            2, {{.Description = "a", .North = -5}}},
        DeleteCase{"DeleteLast", {{.Description = "a", .East = 2}, {.Description = "b", .North = 1}}, 2,
            {{.Description = "a"}}},
        DeleteCase{"DeleteOnly", {{.Description = "only", .North = 1, .West = 1, .South = 1, .East = 1}}, 1, {}},
        DeleteCase{"AboveEveryIdDoesNothing", {{.Description = "a", .East = 2}, {"b"}}, 3,
            {{.Description = "a", .East = 2}, {"b"}}},
        DeleteCase{"EmptyListDoesNothing", {}, 1, {}}),
    test_support::CaseName());

TEST(DeleteRoom, LastRoomMovesBackAndAddRoomAppendsAfterIt)
{
    RoomList list;
    FillList(list, {{"a"}, {"b"}, {"c"}});
    TNizSoba* second = list.FirstRoom->Next.get();
    list.CurrentRoom = second;
    DeleteRoom(list, 3);
    // LastRoom has to step back to the node before the deleted one. Otherwise the next AddRoom
    // would link its room behind a destroyed node.
    EXPECT_EQ(list.LastRoom, second);
    EXPECT_EQ(list.CurrentRoom, second);
    EXPECT_EQ(list.RoomCount, 2);
    AddRoom(list);
    EXPECT_EQ(second->Next.get(), list.LastRoom);
    EXPECT_EQ(list.LastRoom->Id, 3);
    EXPECT_EQ(list.RoomCount, 3);
    EXPECT_TRUE(Consistent(list));
}

TEST(DeleteRoom, OnlyRoomLeavesAnEmptyListAndRoomOneComesBack)
{
    RoomList list;
    FillList(list, {{"only"}});
    DeleteRoom(list, 1);
    EXPECT_EQ(list.FirstRoom, nullptr);
    EXPECT_EQ(list.LastRoom, nullptr);
    EXPECT_EQ(list.CurrentRoom, nullptr) << "must not designate the destroyed room";
    EXPECT_EQ(list.RoomCount, 0);
    AddRoom(list);
    // Numbering starts again at 1 once the list has been emptied.
    EXPECT_EQ(list.FirstRoom->Id, 1);
    EXPECT_EQ(list.RoomCount, 1);
    EXPECT_TRUE(Consistent(list));
}

TEST(DeleteRoom, LeavesAnotherCurrentRoomAlone)
{
    RoomList list;
    FillList(list, {{"a"}, {"b"}, {"c"}});
    list.CurrentRoom = list.FirstRoom.get();
    // Room 2 is not the current one, so the designation stays on room 1.
    DeleteRoom(list, 2);
    EXPECT_EQ(list.CurrentRoom, list.FirstRoom.get());
}

TEST(DeleteRoom, EmptyListWithNoneDesignatedStaysEmpty)
{
    RoomList list;
    // Number 0 means room 1, which does not exist here, so the call has to cope with a null first
    // room.
    DeleteRoom(list, 0);
    EXPECT_EQ(list.FirstRoom, nullptr);
    EXPECT_EQ(list.LastRoom, nullptr);
    EXPECT_EQ(list.RoomCount, 0);
}

} // namespace
} // namespace rooms
