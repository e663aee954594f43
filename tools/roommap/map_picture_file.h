#pragma once

#include "rooms/room.h"

#include <ostream>
#include <string>

namespace roommap {

// Writes the editor's picture of the rooms to pictureFile (.svg or .png), saying
// on err when the map is too large to lay out in time. A roommap built without
// the map picture raises an error that says so.
void WriteMapPicture(const rooms::RoomList& rooms, const std::string& mapFile, const std::string& pictureFile,
                     std::ostream& err);

} // namespace roommap
