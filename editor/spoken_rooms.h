#pragma once
// The rooms as a screen reader speaks them. The editor's captions are Serbian,
// but what only a reader says is English, as the names of its controls are, so
// that one voice reads it all.

#include "mappicture/map_picture.h"
#include "rooms/room.h"

#include <QString>

namespace editor {

// The compass: "Room 3. north 1, west 2, south 5, east 4."
QString CompassText(std::int64_t room, const rooms::RoomExits& exits);
QString CompassText(const rooms::TNizSoba& room);

// A room of the map picture: the compass with the start of the description
// between the number and the exits, "Room 3. A dry well. north 1, west 2, south 5, east 4.";
// with the walkthroughs' coverage shown, what they never reached: "Room 3. A dry
// well. Never entered. north 1 never taken, west 2, south 5, east 4."
QString PictureRoomText(std::int64_t room, const QString& description, const rooms::RoomExits& exits,
                        mappicture::RoomCoverage coverage = {});

// What an exit chooser describes: the exit of its direction as the compass shows
// it, "south exit of room 1: room 4" ("...: none" for 0); nothing while no room is shown.
QString ExitDescription(rooms::Direction direction, const QString& room, const QString& exit);

// Why the picture's selection cannot go that way: no exit ("No exit north."),
// or an exit to a room the map does not have.
QString NoWayText(rooms::Direction direction, std::int64_t exit);

} // namespace editor
