/*
 * Keeps one byte of exit bits and one entered mark for each room of a map, and sets them as
 * walkthroughs are replayed. The constructor fixes which exits count; Entered and Took then set
 * each mark at most once, so the counters match the marks and can size the lists of what is left.
 * Room k is found at index k - 1.
 */
#include "game/core/walkthrough_coverage.h"

namespace game {

WalkthroughCoverage::WalkthroughCoverage(const rooms::RoomList& map)
{
    const std::int64_t rooms = map.RoomCount;
    exits_.reserve(static_cast<std::size_t>(rooms));
    for (const rooms::TNizSoba* node = map.FirstRoom.get(); node; node = node->Next.get()) {
        std::uint8_t counts = 0;
        // The node without a successor is the final room; its byte stays 0, so Counts turns down
        // each of its exits.
        if (node->Next) {
            const rooms::RoomExits exits = rooms::ExitsOf(node->Room);
            for (const rooms::Direction way : rooms::Directions) {
                const std::int64_t exit = exits[rooms::DirectionIndex(way)];
                if (exit >= 1 && exit <= rooms) {
                    counts |= CountsBit(way);
                    ++exitCount_;
                }
            }
        }
        exits_.push_back(counts);
    }
    entered_.resize(exits_.size());
}

void WalkthroughCoverage::Entered(std::int64_t room)
{
    if (!Holds(room) || entered_[static_cast<std::size_t>(room - 1)])
        return;
    entered_[static_cast<std::size_t>(room - 1)] = true;
    ++roomsEntered_;
}

void WalkthroughCoverage::Took(std::int64_t room, rooms::Direction way)
{
    // Counts also turns down a room outside the map, which keeps the index below in range; taking
    // an exit again leaves exitsTaken_ alone.
    if (!Counts(room, way) || WasTaken(room, way))
        return;
    // With the exits of index 0 and 1 counting, the byte is 0b00000011; taking the one of index 1
    // makes it 0b00100011.
    exits_[static_cast<std::size_t>(room - 1)] |= TakenBit(way);
    ++exitsTaken_;
}

double WalkthroughCoverage::RoomsEnteredPercent() const
{
    // The empty map is answered first, as 0.0 / 0.0 would give NaN.
    return exits_.empty() ? 100.0 : 100.0 * static_cast<double>(roomsEntered_) / static_cast<double>(Rooms());
}

std::vector<std::int64_t> WalkthroughCoverage::NeverEntered() const
{
    std::vector<std::int64_t> rooms;
    rooms.reserve(static_cast<std::size_t>(Rooms() - roomsEntered_));
    for (std::size_t i = 0; i < entered_.size(); ++i)
        if (!entered_[i])
            rooms.push_back(static_cast<std::int64_t>(i) + 1);
    return rooms;
}

std::vector<WalkthroughCoverage::RoomExit> WalkthroughCoverage::NeverTaken() const
{
    std::vector<RoomExit> exits;
    exits.reserve(static_cast<std::size_t>(exitCount_ - exitsTaken_));
    for (std::size_t i = 0; i < exits_.size(); ++i)
        for (const rooms::Direction way : rooms::Directions)
            if ((exits_[i] & CountsBit(way)) && !(exits_[i] & TakenBit(way)))
                exits.push_back({static_cast<std::int64_t>(i) + 1, way});
    return exits;
}

} // namespace game
