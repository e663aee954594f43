#pragma once
// What walkthroughs replayed on one map covered, all of them together: the rooms
// they entered and the exits their go commands went through. Only exits a move
// can take count: those that name a room of the map, from any room but the
// final one (entering it wins, so its own exits are never taken).

#include "rooms/room.h"

#include <cstdint>
#include <vector>

namespace game {

class WalkthroughCoverage {
public:
    // An exit of a room, for the lists of what was never taken.
    struct RoomExit {
        std::int64_t Room = 0;
        rooms::Direction Way = rooms::Direction::North;
        bool operator==(const RoomExit&) const = default;
    };

    // Nothing covered yet of map as it is now; it keeps no reference to it.
    explicit WalkthroughCoverage(const rooms::RoomList& map);

    // A room or an exit that is none of the map's counts for nothing.
    void Entered(std::int64_t room);
    void Took(std::int64_t room, rooms::Direction way);

    std::int64_t Rooms() const { return static_cast<std::int64_t>(exits_.size()); }
    std::int64_t RoomsEntered() const { return roomsEntered_; }
    std::int64_t Exits() const { return exitCount_; }
    std::int64_t ExitsTaken() const { return exitsTaken_; }
    // The rooms entered, in percent of the map's (100 for a map without rooms).
    double RoomsEnteredPercent() const;

    bool WasEntered(std::int64_t room) const { return Holds(room) && entered_[static_cast<std::size_t>(room - 1)]; }
    // Whether the exit counts, and whether a move took it.
    bool Counts(std::int64_t room, rooms::Direction way) const
    {
        return Holds(room) && (exits_[static_cast<std::size_t>(room - 1)] & CountsBit(way));
    }
    bool WasTaken(std::int64_t room, rooms::Direction way) const
    {
        return Holds(room) && (exits_[static_cast<std::size_t>(room - 1)] & TakenBit(way));
    }

    // In room order, an exit's in the direction order.
    std::vector<std::int64_t> NeverEntered() const;
    std::vector<RoomExit> NeverTaken() const;

private:
    bool Holds(std::int64_t room) const { return room >= 1 && room <= Rooms(); }
    static std::uint8_t CountsBit(rooms::Direction way) { return std::uint8_t(1u << rooms::DirectionIndex(way)); }
    static std::uint8_t TakenBit(rooms::Direction way) { return std::uint8_t(CountsBit(way) << 4); }

    // A room each: bits 0-3 the exits that count, 4-7 those taken, north first.
    std::vector<std::uint8_t> exits_;
    std::vector<bool> entered_;
    std::int64_t roomsEntered_ = 0;
    std::int64_t exitCount_ = 0;
    std::int64_t exitsTaken_ = 0;
};

} // namespace game
