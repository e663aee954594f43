#include "tests/unit/rooms/room_fixtures.h"
#include "rooms/room_editing.h"
#include "rooms/room_file.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(RoomsOf(list), std::vector<RoomSpec>{{}});
}

TEST(AddRoom, AppendsAfterAMapRead)
{
    RoomList list;
    const std::string bytes = fixtures::MapFileBytes({{"1"}, {"2"}, {"3"}, {"4"}, {"5", 0, 4, 0, 0}});
    runtime::MemoryInput input(bytes);
    ASSERT_EQ(ReadRooms(input, list, RoomReader::Editor), 5);
    TNizSoba* fifth = list.LastRoom;
    AddRoom(list);
    EXPECT_EQ(fifth->Next.get(), list.LastRoom);
    EXPECT_EQ(list.LastRoom->Id, 6);
    EXPECT_EQ(list.CurrentRoom, list.LastRoom);
    EXPECT_EQ(list.RoomCount, 6);
    EXPECT_TRUE(Consistent(list));
    EXPECT_EQ(RoomsOf(list).back(), RoomSpec{});
}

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
    list.CurrentRoom = nullptr;
    DeleteRoom(list, c.N);
    EXPECT_TRUE(Consistent(list));
    EXPECT_EQ(RoomsOf(list), c.After);
}

INSTANTIATE_TEST_SUITE_P(Table, DeleteRoomTable,
    testing::Values(
        DeleteCase{"FourRoomsDeleteTwo",
                   {{"r1", 0, 0, 0, 2}, {"r2"}, {"r3", 0, 2, 0, 0}, {"r4", 3, 0, 0, 0}}, 2,
                   {{"r1", 0, 0, 0, 0}, {"r3", 0, 0, 0, 0}, {"r4", 2, 0, 0, 0}}},
        DeleteCase{"ZeroDeletesRoomOne",
                   {{"a", 2, 3, 1, 0}, {"b", 1, 0, 3, 3}, {"c", 2, 2, 0, 1}}, 0,
                   {{"b", 0, 0, 2, 2}, {"c", 1, 1, 0, 0}}},
        DeleteCase{"OneDeletesRoomOne",
                   {{"a", 2, 3, 1, 0}, {"b", 1, 0, 3, 3}, {"c", 2, 2, 0, 1}}, 1,
                   {{"b", 0, 0, 2, 2}, {"c", 1, 1, 0, 0}}},
        DeleteCase{"ExitPastTheLastRoomIsLowered",
                   {{"a", 9, 0, 0, 0}, {"b", 0, 9, 0, 0}, {"c", 0, 0, 9, 3}}, 3,
                   {{"a", 8, 0, 0, 0}, {"b", 0, 8, 0, 0}}},
        DeleteCase{"ExitPastTheLastRoomAfterMiddleDelete",
                   {{"a", 9, 0, 0, 0}, {"b"}, {"c", 0, 0, 0, 9}}, 2,
                   {{"a", 8, 0, 0, 0}, {"c", 0, 0, 0, 8}}},
        DeleteCase{"NegativeExitsStay",
                   {{"a", -5, 0, 0, 2}, {"b", 0, 1, 0, 0}}, 2,
                   {{"a", -5, 0, 0, 0}}},
        DeleteCase{"DeleteLast", {{"a", 0, 0, 0, 2}, {"b", 1, 0, 0, 0}}, 2, {{"a", 0, 0, 0, 0}}},
        DeleteCase{"DeleteOnly", {{"only", 1, 1, 1, 1}}, 1, {}},
        DeleteCase{"AboveEveryIdDoesNothing", {{"a", 0, 0, 0, 2}, {"b"}}, 3, {{"a", 0, 0, 0, 2}, {"b"}}},
        DeleteCase{"EmptyListDoesNothing", {}, 1, {}}),
    test_support::CaseName());

TEST(DeleteRoom, LastRoomMovesBackAndAddRoomAppendsAfterIt)
{
    RoomList list;
    FillList(list, {{"a"}, {"b"}, {"c"}});
    TNizSoba* second = list.FirstRoom->Next.get();
    list.CurrentRoom = second;
    DeleteRoom(list, 3);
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
    EXPECT_EQ(list.FirstRoom->Id, 1);
    EXPECT_EQ(list.RoomCount, 1);
    EXPECT_TRUE(Consistent(list));
}

TEST(DeleteRoom, LeavesAnotherCurrentRoomAlone)
{
    RoomList list;
    FillList(list, {{"a"}, {"b"}, {"c"}});
    list.CurrentRoom = list.FirstRoom.get();
    DeleteRoom(list, 2);
    EXPECT_EQ(list.CurrentRoom, list.FirstRoom.get());
}

TEST(DeleteRoom, EmptyListWithNoneDesignatedStaysEmpty)
{
    RoomList list;
    DeleteRoom(list, 0);
    EXPECT_EQ(list.FirstRoom, nullptr);
    EXPECT_EQ(list.LastRoom, nullptr);
    EXPECT_EQ(list.RoomCount, 0);
}

} // namespace
} // namespace rooms
