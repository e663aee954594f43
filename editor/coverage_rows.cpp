/*
 * Turns the coverage of walkthroughs into text rows for a list and into marks for the map picture,
 * one mark a room. Both functions only read the coverage and keep nothing between calls.
 */
#include "editor/coverage_rows.h"

#include "rooms/room.h"

#include <string>

namespace editor {

std::vector<MapFinding> CoverageRows(const game::WalkthroughCoverage& coverage)
{
    std::vector<MapFinding> rows;
    // Two summary rows, and one for each room or exit missed: 8 of 14 rooms and 7 of 26 exits give
    // 2 + 6 + 19 = 27.
    rows.reserve(static_cast<std::size_t>(2 + coverage.Rooms() - coverage.RoomsEntered() + coverage.Exits()
                                          - coverage.ExitsTaken()));
    rows.push_back({"rooms: " + std::to_string(coverage.RoomsEntered()) + " of " + std::to_string(coverage.Rooms())
                    + " entered"});
    for (const std::int64_t room : coverage.NeverEntered())
        rows.push_back({"never entered: room " + std::to_string(room), room});
    rows.push_back({"exits: " + std::to_string(coverage.ExitsTaken()) + " of " + std::to_string(coverage.Exits())
                    + " taken"});
    for (const game::WalkthroughCoverage::RoomExit& exit : coverage.NeverTaken())
        rows.push_back({"never taken: room " + std::to_string(exit.Room) + " "
                            + std::string(rooms::DirectionName(exit.Way)),
                        exit.Room});
    return rows;
}

std::vector<mappicture::RoomCoverage> CoverageMarks(const game::WalkthroughCoverage& coverage)
{
    std::vector<mappicture::RoomCoverage> marks(static_cast<std::size_t>(coverage.Rooms()));
    for (std::int64_t room = 1; room <= coverage.Rooms(); ++room) {
        // Rooms are numbered from 1 and marks from 0, so room 1 has marks[0].
        mappicture::RoomCoverage& mark = marks[static_cast<std::size_t>(room - 1)];
        mark.NeverEntered = !coverage.WasEntered(room);
        // One bit a direction: index 2 sets 1u << 2, which is 4. A way the coverage does not count
        // gets no bit.
        for (const rooms::Direction way : rooms::Directions)
            if (coverage.Counts(room, way) && !coverage.WasTaken(room, way))
                mark.ExitsNeverTaken |= static_cast<std::uint8_t>(1u << rooms::DirectionIndex(way));
    }
    return marks;
}

} // namespace editor
