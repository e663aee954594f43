#pragma once
// Room lists built from rooms written down, read back, and checked for their
// invariants; with the shared map bytes, folders and files at hand.

#include "rooms/room.h"
#include "rooms/room_editing.h"
#include "tests/support/file_bytes.h"
#include "tests/support/map_bytes.h"
#include "tests/support/room_spec.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rooms::fixtures {

using test_support::MapBytes;
using test_support::MapFileBytes;
using test_support::ReadFile;
using test_support::RoomSpec;
using test_support::TempFolder;
using test_support::WriteFile;

// A list built the way the editor builds one: AddRoom, then the fields set.
inline void FillList(RoomList& list, const std::vector<RoomSpec>& rooms)
{
    for (const RoomSpec& wanted : rooms) {
        AddRoom(list);
        Tsoba& room = list.LastRoom->Room;
        room.Description = wanted.Description;
        room.North = wanted.North;
        room.West = wanted.West;
        room.South = wanted.South;
        room.East = wanted.East;
    }
}

inline std::vector<RoomSpec> RoomsOf(const RoomList& list)
{
    std::vector<RoomSpec> rooms;
    for (const TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
        rooms.push_back({node->Room.Description, node->Room.North, node->Room.West, node->Room.South, node->Room.East});
    return rooms;
}

inline bool InList(const RoomList& list, const TNizSoba* wanted)
{
    for (const TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
        if (node == wanted)
            return true;
    return false;
}

// Rooms numbered 1..n in list order, RoomCount n, LastRoom the last node,
// CurrentRoom none or a node of the list.
inline testing::AssertionResult Consistent(const RoomList& list)
{
    std::int64_t count = 0;
    const TNizSoba* last = nullptr;
    for (const TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get()) {
        ++count;
        if (node->Id != count)
            return testing::AssertionFailure() << "node " << count << " has Id " << node->Id;
        last = node;
    }
    if (list.RoomCount != count)
        return testing::AssertionFailure() << "RoomCount " << list.RoomCount << " for " << count << " rooms";
    if (list.LastRoom != last)
        return testing::AssertionFailure() << "LastRoom is not the last node";
    if (list.CurrentRoom && !InList(list, list.CurrentRoom))
        return testing::AssertionFailure() << "CurrentRoom is not a node of the list";
    return testing::AssertionSuccess();
}

} // namespace rooms::fixtures
