#pragma once
// The maze as a graph: rooms by number and the exits that lead to rooms of the map.

#include "rooms/room.h"

#include <cstdint>
#include <vector>

namespace mapcheck {

using rooms::ExitsOf;
using rooms::RoomExits;

// A room's exits that name rooms of the map, in direction order, 0 for any
// other: the walks read this flat table instead of chasing each room.
using RoomLinks = std::array<std::uint32_t, 4>;
using LinkTable = std::vector<RoomLinks>;

// The rooms of the list in order; element k - 1 is room k.
std::vector<const rooms::Tsoba*> RoomsInOrder(const rooms::RoomList& list);

// True when exit names a room of a map of roomCount rooms (1 to roomCount).
bool NamesRoom(std::int64_t exit, std::size_t roomCount);

// The links of every room (element k - 1 for room k); a map of 2^32 - 1 rooms
// or more throws std::length_error.
LinkTable LinksOf(const std::vector<const rooms::Tsoba*>& maze);

// For every room (element k - 1 for room k), whether the player can walk to it
// from room 1 through exits that name rooms of the map, never on from the final
// room (entering it wins). All false for no rooms.
std::vector<bool> ReachableFromFirst(const std::vector<const rooms::Tsoba*>& maze);

// True when some exit of room `from` leads to room `to`.
bool HasExitTo(const rooms::Tsoba& from, std::int64_t to);

// True when exit, of room k, is one-way: it leads to another room that has no
// exit back. Exits into the final room and the final room's own need no way back.
bool IsOneWay(const LinkTable& links, std::int64_t k, std::int64_t exit);

} // namespace mapcheck
