#pragma once
// Where the game finds its map, from the path of the running executable.

#include <string>

namespace game {

// The map the game reads: the executable's directory part (up to and including
// the last '/'), less its last five characters, followed by "Fajl/Sobe". The
// characters are those of the name as the system encodes it, UTF-8.
std::string MapPathFor(const std::string& executablePath);

} // namespace game
