// Any bytes as a map file through every verb's work: check finds an error in
// every damaged map, dot and dump never fail, and a sound map dumped and built
// again is the same bytes.
#include "mapcheck/map_lint.h"
#include "mapcheck/map_reading.h"
#include "rooms/room_file.h"
#include "runtime/block_input.h"
#include "runtime/block_output.h"
#include "tests/fuzz/fuzz_check.h"
#include "tools/roommap/map_dot.h"
#include "tools/roommap/map_json.h"

#include <cstdint>
#include <string_view>

using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    runtime::MemoryInput input(bytes);
    const mapcheck::LoadedMap map = mapcheck::ReadMap(input);

    const std::vector<mapcheck::Finding> findings = mapcheck::CheckMap(map);
    Check(!mapcheck::IsDamaged(map) || mapcheck::HasErrors(findings));
    for (const mapcheck::Finding& finding : findings)
        Check(!mapcheck::FormatFinding(finding).empty());
    Check(roommap::MapToDot(map.Rooms).ends_with("}\n"));

    const std::string json = roommap::MapToJson(map.Rooms, map.Report.Header);
    const rooms::RoomList built = roommap::MapFromJson(json);
    runtime::MemoryOutput output;
    rooms::WriteRooms(output, built);
    const bool sound = !mapcheck::IsDamaged(map) && map.Report.Header == map.Report.RoomsRead
        && map.BytesAfter.value_or(0) == 0 && map.Report.RoomsRead > 0;
    if (sound)
        Check(output.Bytes() == bytes);
    return 0;
}
