#include "tests/support/room_spec.h"

#include "rooms/room_editing.h"

namespace test_support {

void PrintTo(const RoomSpec& room, std::ostream* out)
{
    *out << "{\"" << room.Description << "\" N" << room.North << " W" << room.West << " S" << room.South << " E"
         << room.East << "}";
}

rooms::RoomList RoomListOf(const std::vector<RoomSpec>& specs)
{
    rooms::RoomList list;
    for (const RoomSpec& spec : specs) {
        rooms::AddRoom(list);
        list.LastRoom->Room = {spec.Description, spec.North, spec.West, spec.South, spec.East};
    }
    return list;
}

std::vector<RoomSpec> Corridor(std::int64_t rooms)
{
    std::vector<RoomSpec> corridor;
    for (std::int64_t k = 1; k <= rooms; ++k)
        corridor.push_back({.Description = "r" + std::to_string(k), .North = k - 1, .South = k < rooms ? k + 1 : 0});
    return corridor;
}

} // namespace test_support
