#pragma once
// The transcript on standard output.

#include <string_view>

namespace game::tty {

// Writes every byte to standard output. A transcript that cannot be written (a
// full disk, a closed pipe) ends the program with a message and status 1:
// playing on would lose what the player is shown.
void WriteTranscript(std::string_view bytes);

} // namespace game::tty
