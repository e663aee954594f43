#pragma once
// Reading a room map the way the editor does, keeping everything the author
// needs to know about the file: what the header said, where a damaged file
// ended, and whether bytes follow the rooms that the header counts.

#include "rooms/room.h"
#include "rooms/room_file.h"
#include "runtime/block_input.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mapcheck {

struct LoadedMap {
    rooms::RoomList Rooms;   // the rooms read, whole ones only
    rooms::ReadReport Report;
    std::optional<std::uint64_t> BytesAfter; // after the counted rooms, when the source knows its size
};

// Reads a map with the editor's reader. Damage is reported, not thrown.
// Throws InOutError when the system fails a read.
LoadedMap ReadMap(runtime::BlockInput& input);

// The file name that stands for standard input.
inline constexpr const char* StandardInputName = "-";

// Opens and reads the named map file ("-": standard input, whatever it is; any
// other name must be a regular file). Throws InOutError when it cannot be opened or read.
LoadedMap LoadMap(const std::string& fileName);

// True when the file ended before the header or a room was complete.
bool IsDamaged(const LoadedMap& map);

// For a damaged map, where it ended and what survived, e.g.
// "room 3 ends early in its description (the header says 3 rooms; 2 were read)",
// or that room 3 has a negative description length.
std::string DamageText(const LoadedMap& map);

// "1 room", "3 rooms".
std::string RoomCountText(std::int64_t count);

} // namespace mapcheck
