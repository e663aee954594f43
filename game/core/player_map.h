#pragma once
// The player's map: the rooms visited in this game and, from each, the exits
// its look line lists. An exit is told by the room it leads to only once that
// room was visited too; before that it is a stub with its direction alone, so
// the map never shows more than the player has seen.

#include "rooms/room.h"
#include "rooms/room_index.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace game {

struct SeenExit {
    enum class Kind : std::uint8_t {
        None,       // no exit is listed that way
        ToRoom,     // to Room, visited
        NotVisited, // a stub: where it leads is not known yet
    };
    Kind What = Kind::None;
    std::int64_t Room = 0; // ToRoom only
};

// By direction index minus one: North, West, South, East.
using SeenExits = std::array<SeenExit, 4>;

class PlayerMap {
public:
    // New Game: nothing seen yet.
    void Forget() { visited_.clear(); }
    // room is a node of the game's list, which lives as long as the game.
    void Visit(const rooms::TNizSoba& room) { visited_.emplace(room.Id, &room); }
    bool Visited(std::int64_t room) const { return visited_.contains(room); }
    // The rooms visited by their numbers, in that order.
    using VisitedRooms = std::map<std::int64_t, const rooms::TNizSoba*>;
    const VisitedRooms& Rooms() const { return visited_; }

    // The exits of room (in a map of roomCount rooms) as the map shows them:
    // those the look command lists (above 0), none from the final room, which
    // lists none.
    SeenExits ExitsOf(const rooms::TNizSoba& room, std::int64_t roomCount) const;

    // The rooms visited as a file keeps them: a decimal number a line.
    std::string Bytes() const;
    // What Bytes wrote, adding the rooms from 1 to roomCount that it names,
    // found through index; lines that name no such room are passed over, so a
    // damaged file costs only what it lost.
    void Add(std::string_view bytes, const rooms::RoomIndex& index, std::int64_t roomCount);

private:
    VisitedRooms visited_;
};

} // namespace game
