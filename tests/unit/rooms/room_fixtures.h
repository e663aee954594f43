#pragma once
// Building room map bytes and room lists for tests, and checking a list's invariants.

#include "rooms/room.h"
#include "rooms/room_editing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace rooms::testing {

struct RoomSpec {
    std::string Description;
    std::int64_t North = 0;
    std::int64_t West = 0;
    std::int64_t South = 0;
    std::int64_t East = 0;
};

// Room map bytes, field by field.
class MapBytes {
public:
    MapBytes& Header(std::int64_t count) { return Put(count); }
    MapBytes& Length(std::int32_t length) { return Put(length); }
    MapBytes& Text(const std::string& text) { bytes_ += text; return *this; }
    MapBytes& Exits(std::int64_t north, std::int64_t west, std::int64_t south, std::int64_t east)
    {
        return Put(north).Put(west).Put(south).Put(east);
    }
    MapBytes& Room(const RoomSpec& room)
    {
        return Length(static_cast<std::int32_t>(room.Description.size()))
            .Text(room.Description)
            .Exits(room.North, room.West, room.South, room.East);
    }
    MapBytes& Rooms(const std::vector<RoomSpec>& rooms)
    {
        for (const RoomSpec& room : rooms)
            Room(room);
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }
    operator const std::string&() const { return bytes_; }

private:
    template <typename T>
    MapBytes& Put(T value)
    {
        char raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        bytes_.append(raw, sizeof value);
        return *this;
    }
    std::string bytes_;
};

inline std::string MapOf(const std::vector<RoomSpec>& rooms)
{
    return MapBytes().Header(static_cast<std::int64_t>(rooms.size())).Rooms(rooms);
}

// A list built the way the editor builds one: AddRoom, then the fields set.
inline void FillList(RoomList& list, const std::vector<RoomSpec>& rooms)
{
    for (const RoomSpec& spec : rooms) {
        AddRoom(list);
        Tsoba& room = list.LastRoom->Room;
        room.Description = spec.Description;
        room.North = spec.North;
        room.West = spec.West;
        room.South = spec.South;
        room.East = spec.East;
    }
}

inline std::vector<RoomSpec> RoomsOf(const RoomList& list)
{
    std::vector<RoomSpec> rooms;
    for (const TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
        rooms.push_back({node->Room.Description, node->Room.North, node->Room.West, node->Room.South, node->Room.East});
    return rooms;
}

inline bool operator==(const RoomSpec& a, const RoomSpec& b)
{
    return a.Description == b.Description && a.North == b.North && a.West == b.West && a.South == b.South
        && a.East == b.East;
}

inline void PrintTo(const RoomSpec& room, std::ostream* out)
{
    *out << "{\"" << room.Description << "\" N" << room.North << " W" << room.West << " S" << room.South << " E"
         << room.East << "}";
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
inline ::testing::AssertionResult Consistent(const RoomList& list)
{
    std::int64_t count = 0;
    const TNizSoba* last = nullptr;
    for (const TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get()) {
        ++count;
        if (node->Id != count)
            return ::testing::AssertionFailure() << "node " << count << " has Id " << node->Id;
        last = node;
    }
    if (list.RoomCount != count)
        return ::testing::AssertionFailure() << "RoomCount " << list.RoomCount << " for " << count << " rooms";
    if (list.LastRoom != last)
        return ::testing::AssertionFailure() << "LastRoom is not the last node";
    if (list.CurrentRoom && !InList(list, list.CurrentRoom))
        return ::testing::AssertionFailure() << "CurrentRoom is not a node of the list";
    return ::testing::AssertionSuccess();
}

} // namespace rooms::testing
