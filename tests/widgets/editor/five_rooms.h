#pragma once
// The editor tests' five-room map.

#include "tests/support/room_spec.h"

#include <vector>

namespace editor::fixtures {

// Five rooms whose exits make every renumbering visible.
inline const std::vector<test_support::RoomSpec> FiveRooms{
    {"Soba 1", 2, 0, 3, 5},
    {"Soba 2", 0, 1, 4, 3},
    {"Soba 3", 1, 2, 5, 4},
    {"Soba 4", 3, 5, 0, 2},
    {"Soba 5", 4, 3, 1, 0},
};

} // namespace editor::fixtures
