/*
 * Writes transcript bytes to standard output and turns a short write into a thrown TranscriptLost.
 */
#include "game/tty/output.h"

#include "runtime/write_all.h"

#include <cerrno>
#include <cstring>

namespace game::tty {

std::string TranscriptLost::Message() const
{
    return "quorrin-tty: the transcript cannot be written to standard output: " + Reason + "\n";
}

void WriteTranscript(std::string_view bytes)
{
    if (runtime::WriteAll(1, bytes) == bytes.size())
        return;
    // errno is read before another call can change it.
    throw TranscriptLost{std::strerror(errno)};
}

} // namespace game::tty
