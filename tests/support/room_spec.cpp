#include "tests/support/room_spec.h"

namespace test_support {

void PrintTo(const RoomSpec& room, std::ostream* out)
{
    *out << "{\"" << room.Description << "\" N" << room.North << " W" << room.West << " S" << room.South << " E"
         << room.East << "}";
}

} // namespace test_support
