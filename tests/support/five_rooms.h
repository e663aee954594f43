#pragma once
// The editor's tests' five-room map, for the document and the window alike.

#include "tests/support/room_spec.h"

#include <vector>

namespace test_support {

// Five rooms whose exits make every renumbering visible.
inline const std::vector<RoomSpec> FiveRooms{
    {.Description = "Soba 1", .North = 2, .South = 3, .East = 5},
    {.Description = "Soba 2", .West = 1, .South = 4, .East = 3},
    {.Description = "Soba 3", .North = 1, .West = 2, .South = 5, .East = 4},
    {.Description = "Soba 4", .North = 3, .West = 5, .East = 2},
    {.Description = "Soba 5", .North = 4, .West = 3, .South = 1},
};

} // namespace test_support
