#include "game/tty/output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace game::tty {

bool WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void WriteTranscript(std::string_view bytes)
{
    if (WriteAll(1, bytes))
        return;
    std::string reason = std::strerror(errno);
    WriteAll(2, "quorrin-tty: the transcript cannot be written to standard output: " + reason + "\n");
    std::exit(1);
}

} // namespace game::tty
