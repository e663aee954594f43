#pragma once
// The command lines that walk the maze with a set of keywords, as a player types
// them: the go keyword, a blank and a direction word. Some keywords leave a
// direction that no typed line can take; each such direction says why.

#include "game/core/controls.h"

#include <array>
#include <string>

namespace game {

struct WalkCommand {
    std::string Line;   // the game's bytes; empty when no line can walk that way
    std::string WhyNot; // then why, in UTF-8, e.g. the west keyword "EAST" is also the east keyword
};

// By direction index minus one: North, West, South, East.
std::array<WalkCommand, 4> WalkCommands(const TKontrole& keywords);

} // namespace game
