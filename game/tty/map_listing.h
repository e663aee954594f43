#pragma once
// \map: the rooms the player has seen, a line each, as the terminal shows text.

#include "game/core/game.h"

#include <string>

namespace game::tty {

// In charset (as nl_langinfo(CODESET) names it), its control characters made
// harmless as the transcript's are; nullptr for --raw: the game's own bytes.
// In UTF-8, with a terminal of columns (0: none), the drawing of the rooms
// around the player comes first. Without a game, the line that says why.
std::string MapListing(const Game& game, const char* charset, int columns = 0);

} // namespace game::tty
