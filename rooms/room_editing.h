#pragma once
// Editing the room list: appending a room, and deleting one with every room
// number and exit renumbered so that rooms run 1 to RoomCount again.

#include "rooms/room.h"

#include <cstdint>

namespace rooms {

// Appends room RoomCount + 1, empty and without exits; it becomes LastRoom and CurrentRoom.
void AddRoom(RoomList& list);

// Appends node, one of the list's store that is in no list, as room RoomCount + 1
// with the room it holds; it becomes LastRoom and CurrentRoom.
void AppendRoom(RoomList& list, TNizSoba* node);

// Removes FindRoom(n) (room n; room 1 for n <= 1), then lowers every Id above n
// by one, sets every exit equal to n to 0 and lowers every exit above n by one.
// Does nothing on an empty list or for n above every Id. CurrentRoom is the
// caller's to move first; if it still designates the removed room it becomes none.
void DeleteRoom(RoomList& list, std::int64_t n);

// The room an exit names once room deleted has left the map: 0 for that room,
// one lower for every room above it. Inline: the views renumber every exit of a map with it.
constexpr std::int64_t RenumberedExit(std::int64_t exit, std::int64_t deleted)
{
    return exit == deleted ? 0 : exit > deleted ? exit - 1 : exit;
}

// DeleteRoom, except that the removed node stays in the list's store, in no
// list, and is returned (its Id as it was); nullptr when nothing was removed.
[[nodiscard]] TNizSoba* UnlinkRoom(RoomList& list, std::int64_t n);

// A list of its own with the same rooms, numbered alike, and no current room:
// what a play-test plays while the original goes on being edited.
RoomList CopyRooms(const RoomList& list);

} // namespace rooms
