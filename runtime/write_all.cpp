/*
 * Two ways to write a whole buffer: WriteAll loops over a raw descriptor and returns a count,
 * WriteWhole asks a BlockOutput once and throws.
 */
#include "runtime/write_all.h"

#include "runtime/errors.h"

#include <cerrno>
#include <unistd.h>

namespace runtime {

std::size_t WriteAll(int descriptor, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t moved = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        // Interrupted before any byte moved, so the same range is tried again.
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0) {
            // A write that returns 0 sets no errno, and the caller would read a stale one.
            if (moved == 0)
                errno = EIO;
            break;
        }
        written += static_cast<std::size_t>(moved);
    }
    return written;
}

void WriteWhole(BlockOutput& output, const std::string& fileName, std::string_view bytes)
{
    if (output.BlockWrite(bytes.data(), bytes.size()) != bytes.size())
        throw InOutError::CannotWrite(fileName, "Not every byte could be written");
}

} // namespace runtime
