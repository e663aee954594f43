#pragma once
// A room list made straight from rooms as the tests write them, without a file:
// rooms 1 to N in that order.

#include "rooms/room.h"
#include "tests/support/room_spec.h"

#include <vector>

namespace test_support {

rooms::RoomList RoomListOf(const std::vector<RoomSpec>& specs);

} // namespace test_support
