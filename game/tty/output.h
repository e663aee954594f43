#pragma once
// The transcript on standard output.

#include <string>
#include <string_view>

namespace game::tty {

// Standard output is gone (a full disk, a closed pipe): playing on would lose what
// the player is shown, so the program ends with status 1. Not a std::exception, so
// that none of the game's own error handlers reports it and plays on.
struct TranscriptLost {
    std::string Reason;

    // The line for standard error.
    std::string Message() const;
};

// Writes every byte to standard output; throws TranscriptLost when they cannot be.
void WriteTranscript(std::string_view bytes);

} // namespace game::tty
