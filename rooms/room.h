#pragma once
// The room records and the room list that both programs hold a map in.

#include "rooms/room_store.h"
#include "rooms/room_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace rooms {

// A room: its description (a byte string of the ANSI code page) and its four exits,
// each the number of the room that lies that way, or 0 for no exit.
struct Tsoba {
    RoomText Description;
    std::int64_t North = 0;
    std::int64_t West = 0;
    std::int64_t South = 0;
    std::int64_t East = 0;
};

// Direction index, the order of the exit fields everywhere. A scoped type, so no
// plain number passes for a direction.
enum class Direction : int { North = 1, West = 2, South = 3, East = 4 };
using enum Direction;

// The four directions in the order of the exit fields.
inline constexpr std::array<Direction, 4> Directions{North, West, South, East};

// Where a direction stands in Directions and in every table kept in that order.
constexpr std::size_t DirectionIndex(Direction direction)
{
    return static_cast<std::size_t>(direction) - static_cast<std::size_t>(North);
}

// A direction's name as the tools and stories write it: "north", "west", "south", "east".
constexpr std::string_view DirectionName(Direction direction)
{
    constexpr std::array<std::string_view, 4> Names{"north", "west", "south", "east"};
    return Names[DirectionIndex(direction)];
}

// The exit of a room that way. Throws std::out_of_range for a value that is no
// direction (one forced out of a number), rather than taking some other exit.
std::int64_t& Exit(Tsoba& room, Direction direction);
std::int64_t Exit(const Tsoba& room, Direction direction);

// A room's four exits in the order of Directions, taken or given at once: the file,
// the renumbering and the walks over a big map handle every exit of a room together.
using RoomExits = std::array<std::int64_t, 4>;

inline RoomExits ExitsOf(const Tsoba& room)
{
    return {room.North, room.West, room.South, room.East};
}

inline void SetExits(Tsoba& room, const RoomExits& exits)
{
    room.North = exits[DirectionIndex(North)];
    room.West = exits[DirectionIndex(West)];
    room.South = exits[DirectionIndex(South)];
    room.East = exits[DirectionIndex(East)];
}

struct TNizSoba;

// The link from one node to the next, or from the list to its first node. It
// designates a node; the list's store owns them all.
class NodeLink {
public:
    NodeLink() = default;
    NodeLink(std::nullptr_t) {}
    explicit NodeLink(TNizSoba* node) : node_(node) {}

    TNizSoba* get() const { return node_; }
    TNizSoba* operator->() const { return node_; }
    TNizSoba& operator*() const { return *node_; }
    explicit operator bool() const { return node_ != nullptr; }
    friend bool operator==(const NodeLink& link, std::nullptr_t) { return !link.node_; }
    friend bool operator==(const NodeLink&, const NodeLink&) = default;

private:
    TNizSoba* node_ = nullptr;
};

// A node of the room list.
struct TNizSoba {
    std::int64_t Id = 0;
    Tsoba Room;
    NodeLink Next;

    TNizSoba() = default;
    TNizSoba(const TNizSoba&) = delete;
    TNizSoba& operator=(const TNizSoba&) = delete;
};

// The room list state of one program. The list owns its nodes, which live in
// its Store; LastRoom and CurrentRoom only designate nodes of it. The library
// keeps it consistent: rooms are numbered 1 to RoomCount in list order and
// LastRoom is the last node. A list moved from is empty.
struct RoomList {
    NodeLink FirstRoom;
    TNizSoba* LastRoom = nullptr;
    TNizSoba* CurrentRoom = nullptr;
    std::int64_t RoomCount = 0;
    RoomStore Store;

    RoomList() = default;
    RoomList(RoomList&& other) noexcept { *this = std::move(other); }
    RoomList& operator=(RoomList&& other) noexcept;
};

// The first room, walking from FirstRoom, whose Id is not below n; nullptr when
// there is no such room (an empty list, or n above every Id). Callers must handle that.
[[nodiscard]] TNizSoba* FindRoom(const RoomList& list, std::int64_t n);

} // namespace rooms
