#pragma once
// Writing bytes to a file descriptor, all of them.

#include <string_view>

namespace game::tty {

// Writes every byte, retrying interrupted and partial writes; false when the
// descriptor is closed or broken (the errno of the failure stays set).
bool WriteAll(int descriptor, std::string_view bytes);

// The transcript on standard output. A transcript that cannot be written (a full
// disk, a closed pipe) ends the program with a message and status 1: playing on
// would lose what the player is shown.
void WriteTranscript(std::string_view bytes);

} // namespace game::tty
