#pragma once
// The player's map as lines of text (code page), as the terminal prints it and
// a screen reader's list gives it: a room a line with its exits as seen.

#include "game/core/player_map.h"

#include <cstddef>
#include <string>

namespace game {

// The most characters of a description a line of the map shows.
inline constexpr std::size_t MapDescriptionCharacters = 40;

// The first line of a description, cut short with an ellipsis after
// MapDescriptionCharacters.
std::string FirstLineOf(const rooms::RoomText& description);

// "4 A flooded cellar... | north 1 | east ? | you are here": the room, the start
// of its description, each exit seen ("?" for one to a room not visited) and,
// for here, where the player stands.
std::string SeenRoomLine(const PlayerMap& map, const rooms::TNizSoba& room, std::int64_t roomCount, bool here);

// Every room seen, in the order of their numbers, a line each ending in CR LF.
std::string SeenRoomLines(const PlayerMap& map, const rooms::RoomList& list);

} // namespace game
