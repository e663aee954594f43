#pragma once
// The room records and the room list that both programs hold a map in.

#include "rooms/room_store.h"
#include "rooms/room_text.h"

#include <cstddef>
#include <cstdint>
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

// Direction index, the order of the exit fields everywhere.
enum Direction : int { North = 1, West = 2, South = 3, East = 4 };

// The exit of a room by direction index (1 North, 2 West, 3 South, 4 East).
std::int64_t& Exit(Tsoba& room, int direction);
std::int64_t Exit(const Tsoba& room, int direction);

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
