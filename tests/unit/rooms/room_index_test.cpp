#include "tests/unit/rooms/room_fixtures.h"
#include "rooms/room_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace rooms {
namespace {

using namespace fixtures;

// Every number the game looks up, exits and saved games alike: far below the
// rooms, 0, each room, just past the last, and far past it.
std::vector<std::int64_t> NumbersLookedUp(std::int64_t rooms)
{
    std::vector<std::int64_t> numbers = {std::numeric_limits<std::int64_t>::min(), -(std::int64_t{1} << 32), -1, 0};
    for (std::int64_t n = 1; n <= rooms + 2; ++n)
        numbers.push_back(n);
    numbers.insert(numbers.end(), {(std::int64_t{1} << 32) + 1, std::numeric_limits<std::int64_t>::max()});
    return numbers;
}

// The index notes nodes as lookups pass them, so the order of the lookups is
// part of each case: rising, falling, and the farthest first.
TEST(RoomIndex, FindsWhatTheWalkFindsInAnyOrder)
{
    for (const std::int64_t rooms : {0, 1, 15, 16, 17, 33, 100}) {
        RoomList list;
        for (std::int64_t k = 1; k <= rooms; ++k)
            AddRoom(list);
        const std::vector<std::int64_t> rising = NumbersLookedUp(rooms);
        std::vector<std::int64_t> farFirst = rising;
        std::rotate(farFirst.begin(), farFirst.end() - 3, farFirst.end());
        const std::vector<std::vector<std::int64_t>> orders = {
            rising, std::vector<std::int64_t>(rising.rbegin(), rising.rend()), farFirst};
        for (const std::vector<std::int64_t>& order : orders) {
            const RoomIndex index(list);
            for (const std::int64_t n : order)
                ASSERT_EQ(index.Find(n), FindRoom(list, n)) << rooms << " rooms, room " << n;
        }
    }
}

// A list that was edited before the index was made, as a play-test's copy of an
// edited map is: nodes reused out of the store's order, numbered anew.
TEST(RoomIndex, FindsTheRoomsOfAnEditedList)
{
    RoomList list;
    for (int k = 0; k < 40; ++k)
        AddRoom(list);
    for (const std::int64_t doomed : {3, 20, 1, 37})
        DeleteRoom(list, doomed);
    AddRoom(list);
    AddRoom(list);
    ASSERT_TRUE(Consistent(list));
    const RoomIndex index(list);
    for (const std::int64_t n : NumbersLookedUp(list.RoomCount))
        ASSERT_EQ(index.Find(n), FindRoom(list, n)) << "room " << n;
}

} // namespace
} // namespace rooms
