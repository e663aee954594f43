#pragma once
// The room records and the room list that both programs hold a map in.

#include <cstdint>
#include <memory>
#include <string>

namespace rooms {

// A room: its description (a byte string of the ANSI code page) and its four exits,
// each the number of the room that lies that way, or 0 for no exit.
struct Tsoba {
    std::string Description;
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

// A node of the room list. It owns the rest of the chain through Next; destroying
// a node releases the nodes after it one by one, without recursion.
struct TNizSoba {
    std::int64_t Id = 0;
    Tsoba Room;
    std::unique_ptr<TNizSoba> Next;

    TNizSoba() = default;
    ~TNizSoba();
    TNizSoba(const TNizSoba&) = delete;
    TNizSoba& operator=(const TNizSoba&) = delete;
};

// The room list state of one program. The list owns its nodes; LastRoom and
// CurrentRoom only designate nodes of it. The library keeps it consistent:
// rooms are numbered 1 to RoomCount in list order and LastRoom is the last node.
struct RoomList {
    std::unique_ptr<TNizSoba> FirstRoom;
    TNizSoba* LastRoom = nullptr;
    TNizSoba* CurrentRoom = nullptr;
    std::int64_t RoomCount = 0;
};

// The first room, walking from FirstRoom, whose Id is not below n; nullptr when
// there is no such room (an empty list, or n above every Id). Callers must handle that.
[[nodiscard]] TNizSoba* FindRoom(const RoomList& list, std::int64_t n);

} // namespace rooms
