#pragma once
// A room map as JSON, one shape both ways:
//   {"header": 2, "rooms": [{"description": "...", "north": 0, "west": 0, "south": 0, "east": 2}, ...]}
// Room k is the k-th element of "rooms"; exits are exact signed 64-bit integers;
// descriptions are UTF-8 here and Windows-1250 in the map.

#include "rooms/room.h"
#include "tools/roommap/json_value.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace roommap {

// The map as JSON text, ending in a line break. header is written as given
// (the file's own count); descriptions are decoded from Windows-1250.
std::string MapToJson(const rooms::RoomList& list, std::int64_t header);
// The same text written to out as it is made, room by room.
void WriteMapJson(std::ostream& out, const rooms::RoomList& list, std::int64_t header);

// The rooms of a JSON map, numbered 1 to N in order. "header" is accepted and
// ignored; a missing exit is 0 and a missing description is empty.
// Throws JsonError, naming the place and the room, for text that is not JSON,
// for a value of the wrong kind, an exit that is not an integer of 64 bits,
// an unknown key, and a description that Windows-1250 cannot hold.
rooms::RoomList MapFromJson(std::string_view json);

} // namespace roommap
