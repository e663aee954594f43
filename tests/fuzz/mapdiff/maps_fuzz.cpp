// Any bytes as three maps, one after the other (BASE, then OURS and THEIRS from
// what is left): the diff of a map with itself is empty; the diff of two maps
// is an explanation that, applied to the first, gives the second (merged with
// an unedited side, a map comes out as it went in); its lines are there exactly
// when the maps differ; the merge of all three never fails; and the text git
// shows has a line a room.
#include "mapcheck/map_reading.h"
#include "mapdiff/change_count.h"
#include "mapdiff/diff_lines.h"
#include "mapdiff/map_diff.h"
#include "mapdiff/map_merge.h"
#include "mapdiff/room_lines.h"
#include "rooms/room_file.h"
#include "runtime/block_input.h"
#include "runtime/block_output.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string_view>

using fuzzing::Check;

namespace {

std::string Bytes(const rooms::RoomList& list)
{
    runtime::MemoryOutput output;
    rooms::WriteRooms(output, list);
    return output.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    runtime::MemoryInput input(std::string_view(reinterpret_cast<const char*>(data), size));
    const mapcheck::LoadedMap base = mapcheck::ReadMap(input);
    const mapcheck::LoadedMap ours = mapcheck::ReadMap(input);
    const mapcheck::LoadedMap theirs = mapcheck::ReadMap(input);
    const mapdiff::RoomsByNumber baseRooms(base.Rooms);
    const mapdiff::RoomsByNumber ourRooms(ours.Rooms);
    const mapdiff::RoomsByNumber theirRooms(theirs.Rooms);

    Check(mapdiff::DiffMaps(baseRooms, baseRooms).Equal());
    const mapdiff::MapDiff diff = mapdiff::DiffMaps(baseRooms, ourRooms);
    Check(diff.FewestPossible <= diff.Changes);
    Check(!diff.Derived() || mapdiff::ChangeCount(baseRooms, ourRooms, diff.Explained) == diff.Changes);
    const std::vector<mapdiff::DiffLine> lines = mapdiff::DiffLines(diff, baseRooms, ourRooms, {"OLD", "NEW"});
    Check(lines.empty() == diff.Equal());
    Check(diff.Equal() == (Bytes(base.Rooms) == Bytes(ours.Rooms)));

    Check(Bytes(mapdiff::MergeMaps(baseRooms, ourRooms, baseRooms).Merged) == Bytes(ours.Rooms));
    Check(Bytes(mapdiff::MergeMaps(baseRooms, baseRooms, ourRooms).Merged) == Bytes(ours.Rooms));
    const mapdiff::MergeResult merged = mapdiff::MergeMaps(baseRooms, ourRooms, theirRooms);
    for (const mapdiff::MergeConflict& conflict : merged.Conflicts)
        Check(conflict.BaseRoom >= 1 && conflict.BaseRoom <= baseRooms.Count() && !conflict.Text.empty());

    std::ostringstream text;
    mapdiff::WriteRoomLines(text, theirRooms);
    const std::string shown = text.str();
    Check(std::count(shown.begin(), shown.end(), '\n') == theirRooms.Count());
    return 0;
}
