// Any text as roommap's JSON: refused with a JsonError, or read into a map whose
// JSON reads back as the same map and prints as the same JSON again.
#include "rooms/room_file.h"
#include "runtime/block_output.h"
#include "tools/roommap/map_json.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::string MapBytes(const rooms::RoomList& list)
{
    runtime::MemoryOutput output;
    rooms::WriteRooms(output, list);
    return output.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rooms::RoomList map;
    try {
        map = roommap::MapFromJson(text);
    } catch (const roommap::JsonError&) {
        return 0;
    }
    const std::string json = roommap::MapToJson(map, map.RoomCount);
    const rooms::RoomList again = roommap::MapFromJson(json);
    if (again.RoomCount != map.RoomCount || MapBytes(again) != MapBytes(map)
        || roommap::MapToJson(again, again.RoomCount) != json)
        std::abort();
    return 0;
}
