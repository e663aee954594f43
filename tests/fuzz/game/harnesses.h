#pragma once
// The three harnesses of the game's fuzz target.

#include "tests/fuzz/game/fuzz_game.h"

#include <string_view>

namespace game::fuzzing {

// The keyword file up to the first NUL, then command lines separated by LF; a
// line that starts with 0x7F runs a menu action chosen by its next byte.
void FuzzCommands(InputBytes& input);

// The bytes as a keyword file.
void FuzzControls(std::string_view bytes);

// The bytes as a saved game, opened in the third room of the fuzz map.
void FuzzSavedGame(std::string_view bytes);

} // namespace game::fuzzing
