/*
 * Builds the bytes of a map file piece by piece. Each call appends to one string and returns the
 * builder for chaining, so the order of calls is the order in the file: a header, then the rooms.
 */
#include "tests/support/map_bytes.h"

#include "tests/support/little_endian.h"

namespace test_support {

MapBytes& MapBytes::Header(std::int64_t count)
{
    bytes_ += LittleEndian(count);
    return *this;
}

MapBytes& MapBytes::Length(std::int32_t length)
{
    bytes_ += LittleEndian(length);
    return *this;
}

MapBytes& MapBytes::Text(const std::string& text)
{
    bytes_ += text;
    return *this;
}

MapBytes& MapBytes::Exits(std::int64_t north, std::int64_t west, std::int64_t south, std::int64_t east)
{
    // Eight bytes for each exit, 32 in all, in this fixed order.
    for (std::int64_t exit : {north, west, south, east})
        bytes_ += LittleEndian(exit);
    return *this;
}

MapBytes& MapBytes::Room(const RoomSpec& room)
{
    // A room described as Hi takes 4 + 2 + 32 = 38 bytes.
    return Length(static_cast<std::int32_t>(room.Description.size()))
        .Text(room.Description)
        .Exits(room.North, room.West, room.South, room.East);
}

MapBytes& MapBytes::Rooms(const std::vector<RoomSpec>& rooms)
{
    for (const RoomSpec& room : rooms)
        Room(room);
    return *this;
}

std::string MapFileBytes(const std::vector<RoomSpec>& rooms, std::optional<std::int64_t> header)
{
    // A given header replaces the real count, so a test can write 5 above only two rooms.
    return MapBytes().Header(header.value_or(static_cast<std::int64_t>(rooms.size()))).Rooms(rooms).Bytes();
}

} // namespace test_support
