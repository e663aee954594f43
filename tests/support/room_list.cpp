/*
 * Appends one room per spec with AddRoom, then fills it through LastRoom, which must by then be
 * the new room.
 */
#include "tests/support/room_list.h"

#include "rooms/room_editing.h"

namespace test_support {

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
