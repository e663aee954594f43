#include "game/tty/output.h"

#include "runtime/write_all.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace game::tty {

void WriteTranscript(std::string_view bytes)
{
    if (runtime::WriteAll(1, bytes) == bytes.size())
        return;
    std::string reason = std::strerror(errno);
    runtime::WriteAll(2, "quorrin-tty: the transcript cannot be written to standard output: " + reason + "\n");
    std::exit(1);
}

} // namespace game::tty
