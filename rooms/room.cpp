/*
 * Reaches exits by direction, moves whole lists and finds rooms by a linear walk.
 */
#include "rooms/room.h"

#include <stdexcept>
#include <utility>

namespace rooms {

std::int64_t& Exit(Tsoba& room, Direction direction)
{
    switch (direction) {
    case North: return room.North;
    case West: return room.West;
    case South: return room.South;
    case East: return room.East;
    }
    throw std::out_of_range("no such direction: " + std::to_string(static_cast<int>(direction)));
}

std::int64_t Exit(const Tsoba& room, Direction direction)
{
    // The other overload only selects a field and writes nothing; returning by value keeps the
    // const room from being changed through the result.
    return Exit(const_cast<Tsoba&>(room), direction);
}

RoomList& RoomList::operator=(RoomList&& other) noexcept
{
    if (this != &other) {
        FirstRoom = std::exchange(other.FirstRoom, nullptr);
        LastRoom = std::exchange(other.LastRoom, nullptr);
        CurrentRoom = std::exchange(other.CurrentRoom, nullptr);
        RoomCount = std::exchange(other.RoomCount, 0);
        // The store's own move frees the nodes this list held and takes over the other's blocks,
        // so the pointers taken above stay valid.
        Store = std::move(other.Store);
    }
    return *this;
}

TNizSoba* FindRoom(const RoomList& list, std::int64_t n)
{
    TNizSoba* node = list.FirstRoom.get();
    while (node && node->Id < n)
        node = node->Next.get();
    return node;
}

} // namespace rooms
