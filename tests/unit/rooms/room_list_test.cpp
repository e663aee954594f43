/*
 * Looks rooms up by number, reads and sets exits by direction, and releases very long lists.
 * Numbers and directions outside the valid range are tried along with valid ones: FindRoom answers
 * them with the first room or with null, and Exit throws. The long lists are released once by
 * their destructor and once by a read that replaces them.
 */
#include "tests/unit/rooms/room_fixtures.h"
#include "rooms/room.h"
#include "rooms/room_file.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace rooms {
namespace {

using namespace fixtures;

struct FindCase {
    std::int64_t N;
    std::int64_t ExpectedId; // 0: no such room
};

class FindRoomInThree : public testing::TestWithParam<FindCase> {};

TEST_P(FindRoomInThree, GivesTheFirstRoomNotBelowN)
{
    RoomList list;
    FillList(list, {{"one"}, {"two"}, {"three"}});
    // With the current room set to room 2, a search that began there and not at the first room
    // would miss room 1.
    list.CurrentRoom = list.FirstRoom->Next.get();
    const TNizSoba* found = FindRoom(list, GetParam().N);
    if (GetParam().ExpectedId == 0) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Id, GetParam().ExpectedId);
    }
}

// Numbers below 1 give room 1, the first that is not below them, and 4 lies past the end. 2^32 + 1
// must find nothing, though cut to 32 bits it would be 1.
INSTANTIATE_TEST_SUITE_P(Table, FindRoomInThree,
    testing::Values(FindCase{0, 1}, FindCase{-1, 1}, FindCase{INT64_MIN, 1}, FindCase{1, 1}, FindCase{2, 2},
                      FindCase{3, 3}, FindCase{4, 0}, FindCase{(std::int64_t{1} << 32) + 1, 0},
                      FindCase{INT64_MAX, 0}));

TEST(FindRoom, EmptyListHasNoRoom)
{
    RoomList list;
    EXPECT_EQ(FindRoom(list, 0), nullptr);
    EXPECT_EQ(FindRoom(list, 1), nullptr);
}

TEST(FindRoom, KeepsDescriptionBytes)
{
    RoomList list;
    const std::string description("line 1\r\nline 2\0\x8A\xE8\xFF", 18);
    FillList(list, {{description}});
    EXPECT_EQ(FindRoom(list, 1)->Room.Description, description);
}

TEST(Exit, AddressesTheFieldsByDirection)
{
    // Each exit holds the number of its own direction, 1 to 4, so a mixed-up field shows at once.
    // DirectionIndex is one less, 0 to 3.
    Tsoba room{.Description = "", .North = 1, .West = 2, .South = 3, .East = 4};
    for (Direction direction : Directions)
        EXPECT_EQ(Exit(room, direction), static_cast<int>(direction));
    Exit(room, South) = 9;
    EXPECT_EQ(room.South, 9);
    const Tsoba& constant = room;
    EXPECT_EQ(Exit(constant, South), 9);
    EXPECT_EQ(Directions, (std::array{North, West, South, East}));
    EXPECT_EQ(DirectionIndex(North), 0u);
    EXPECT_EQ(DirectionIndex(East), 3u);
}

// All four exits at once stand in the order of Directions, each where Exit finds it.
TEST(Exit, AllFourAtOnceFollowTheDirections)
{
    // South is 2^33, whose low 32 bits are all zero, so an exit cut to 32 bits would come back as
    // 0.
    Tsoba room{.Description = "", .North = 1, .West = -2, .South = 8589934592, .East = 0};
    const RoomExits exits = ExitsOf(room);
    for (Direction direction : Directions)
        EXPECT_EQ(exits[DirectionIndex(direction)], Exit(room, direction));
    SetExits(room, {5, 6, -7, 8});
    EXPECT_EQ((std::array{room.North, room.West, room.South, room.East}), (RoomExits{5, 6, -7, 8}));
    SetExits(room, exits);
    EXPECT_EQ(ExitsOf(room), exits);
}

// A number forced into a direction is refused, never read as some other exit.
TEST(Exit, NoDirectionIsRefused)
{
    Tsoba room{.Description = "", .North = 1, .West = 2, .South = 3, .East = 4};
    for (int notADirection : {0, 5, -1})
        EXPECT_THROW(Exit(room, static_cast<Direction>(notADirection)), std::out_of_range) << notADirection;
}

constexpr int MillionRooms = 1'000'000;

// A recursive destructor would need a million frames and overflow the stack.
TEST(RoomList, MillionNodeListIsDestroyedWithoutRecursion)
{
    auto list = std::make_unique<RoomList>();
    for (int i = 0; i < MillionRooms; ++i)
        AddRoom(*list);
    EXPECT_EQ(list->RoomCount, MillionRooms);
    // The list is on the heap so that its destructor runs at this line. A stack overflow would end
    // the whole test program, not just fail a check.
    list.reset();
}

TEST(RoomList, MillionNodeListIsReplacedByARead)
{
    RoomList list;
    for (int i = 0; i < MillionRooms; ++i)
        AddRoom(list);
    const std::string bytes = fixtures::MapFileBytes({{"abc"}});
    runtime::MemoryInput input(bytes);
    // The million old nodes are released inside this call, so the replacing path must avoid deep
    // recursion as well.
    EXPECT_EQ(ReadRooms(input, list, RoomReader::Editor), 1);
    EXPECT_TRUE(fixtures::Consistent(list));
    EXPECT_EQ(list.RoomCount, 1);
}

} // namespace
} // namespace rooms
