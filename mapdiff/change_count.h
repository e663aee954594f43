#pragma once
// What an explanation says changed: the fields of each kept room that differ,
// and the number of changes it takes (each room deleted, each field changed and
// each room appended counts one).

#include "mapdiff/explanation.h"
#include "mapdiff/rooms_by_number.h"
#include "rooms/room.h"

#include <cstdint>
#include <vector>

namespace mapdiff {

// A room's five fields, as bits of a FieldSet.
enum class Field : std::uint8_t { Description, North, West, South, East };
using FieldSet = std::uint8_t;

constexpr FieldSet Bit(Field field)
{
    return static_cast<FieldSet>(1u << static_cast<unsigned>(field));
}

// The exit field of a direction.
constexpr Field ExitField(rooms::Direction direction)
{
    return static_cast<Field>(static_cast<unsigned>(Field::North) + rooms::DirectionIndex(direction));
}

int FieldCount(FieldSet fields);

// A kept room and the fields in which NEW's room differs from OLD's.
struct ChangedRoom {
    std::int64_t OldRoom = 0;
    std::int64_t NewRoom = 0;
    FieldSet Fields = 0;
};

// The fields of room i of OLD, kept as room j of NEW, that differ: the
// description byte for byte, each exit once renumbered as the explanation says.
FieldSet ChangedFields(const RoomsByNumber& oldRooms, std::int64_t i, const RoomsByNumber& newRooms, std::int64_t j,
                       const Explanation& explanation);

// Every kept room with a change, in order.
std::vector<ChangedRoom> ChangedRooms(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms,
                                      const Explanation& explanation);

// The changes the explanation takes.
std::int64_t ChangeCount(const RoomsByNumber& oldRooms, const RoomsByNumber& newRooms, const Explanation& explanation);

} // namespace mapdiff
