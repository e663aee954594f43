/*
 * Prints a room for test failures and builds corridors of rooms.
 */
#include "tests/support/room_spec.h"

namespace test_support {

void PrintTo(const RoomSpec& room, std::ostream* out)
{
    *out << "{\"" << room.Description << "\" N" << room.North << " W" << room.West << " S" << room.South << " E"
         << room.East << "}";
}

std::vector<RoomSpec> Corridor(std::int64_t rooms)
{
    std::vector<RoomSpec> corridor;
    // Corridor(3) gives north and south exits 0 and 2, 1 and 3, 2 and 0; a count below 1 gives no
    // rooms.
    for (std::int64_t k = 1; k <= rooms; ++k)
        corridor.push_back({.Description = "r" + std::to_string(k), .North = k - 1, .South = k < rooms ? k + 1 : 0});
    return corridor;
}

} // namespace test_support
