#pragma once
// Editing the room list: appending a room, and deleting one with every room
// number and exit renumbered so that rooms run 1 to RoomCount again.

#include "rooms/room.h"

#include <cstdint>

namespace rooms {

// Appends room RoomCount + 1, empty and without exits; it becomes LastRoom and CurrentRoom.
void AddRoom(RoomList& list);

// Removes FindRoom(n) (room n; room 1 for n <= 1), then lowers every Id above n
// by one, sets every exit equal to n to 0 and lowers every exit above n by one.
// Does nothing on an empty list or for n above every Id. CurrentRoom is the
// caller's to move first; if it still designates the removed room it becomes none.
void DeleteRoom(RoomList& list, std::int64_t n);

// A list of its own with the same rooms, numbered alike, and no current room:
// what a play-test plays while the original goes on being edited.
RoomList CopyRooms(const RoomList& list);

} // namespace rooms
