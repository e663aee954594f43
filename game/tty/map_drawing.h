#pragma once
// \map on a terminal wide enough: the rooms seen around the player drawn in
// box characters, each on the compass grid from the player's room outward, as
// the map picture places a block of rooms whose exits agree.

#include "game/core/player_map.h"

#include <string>

namespace game::tty {

// The rooms seen within a few grid places of the player's room, as UTF-8 lines
// no wider than columns: the player's room in a double frame, exits as lines
// to the next room, "?" for one to a room not visited and "*" for one to a room
// drawn elsewhere or not at all. A room whose place another took is left out
// (the lines of \map still list it). Empty when not even the player's room fits.
std::string MapDrawing(const PlayerMap& map, const rooms::RoomList& list, int columns);

} // namespace game::tty
