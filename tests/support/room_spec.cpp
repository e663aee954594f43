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

} // namespace test_support
