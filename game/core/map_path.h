#pragma once
// Where the game finds its map, from the path of the running executable.

#include <string>

namespace game {

// The map the game reads: the executable's directory part (up to and including
// the last '/'), less its last five characters, followed by "Fajl/Sobe". The
// characters are those of the name as the system encodes it, UTF-8.
std::string MapPathFor(const std::string& executablePath);

// The sample keyword file shipped beside the map the game reads (build/Controls.txt
// beside build/Fajl/Sobe, <prefix>/libexec/quorrin/Controls.txt when installed).
std::string SampleKeywordFileFor(const std::string& executablePath);

// The full path of the running program, as the system knows it; argv0 made
// absolute when the system does not say.
std::string RunningProgramPath(const char* argv0);

// What --help says of where the game reads its map and its keywords.
std::string GameFilesHelp(const char* argv0);

} // namespace game
