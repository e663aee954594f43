/*
 * Appends bytes through one descriptor, held from construction until Close or the destructor. The
 * constructor resolves links, opens without waiting, then restores blocking mode; writes go
 * straight to the descriptor, unbuffered here. Failures throw InOutError, except in the
 * destructor, which ignores them.
 */
#include "runtime/append_file.h"

#include "runtime/errors.h"
#include "runtime/link_rule.h"
#include "runtime/write_all.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace runtime {

namespace {
constexpr mode_t NewFileMode = 0666;
}

AppendFile::AppendFile(std::string fileName) : fileName_(std::move(fileName))
{
    std::string reached;
    if (const int error = FollowLinksToWrite(fileName_, reached))
        throw InOutError::CannotOpen(fileName_, error);
    // Links are already resolved in reached, so O_NOFOLLOW refuses one that appears there
    // afterwards.
    do
        descriptor_ = ::open(reached.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, NewFileMode);
    while (descriptor_ < 0 && errno == EINTR);
    if (descriptor_ < 0)
        throw InOutError::CannotOpen(fileName_, errno);
    // Non-blocking only to open a pipe without waiting; the writes wait as usual.
    int flags = ::fcntl(descriptor_, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        // Saved first, because close may overwrite errno.
        int systemError = errno;
        ::close(descriptor_);
        descriptor_ = -1;
        throw InOutError::CannotOpen(fileName_, systemError);
    }
}

AppendFile::~AppendFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::size_t AppendFile::BlockWrite(const void* data, std::size_t count)
{
    // After Close, a write fails here with EBADF.
    if (descriptor_ < 0)
        throw InOutError::CannotWrite(fileName_, SystemReason(EBADF));
    if (WriteAll(descriptor_, {static_cast<const char*>(data), count}) != count)
        throw InOutError::CannotWrite(fileName_, SystemReason(errno));
    return count;
}

void AppendFile::Close()
{
    // Cleared before closing, so a second Close does nothing and the destructor cannot close the
    // number again, even after a throw.
    int descriptor = std::exchange(descriptor_, -1);
    if (descriptor >= 0 && ::close(descriptor) != 0 && errno != EINTR)
        throw InOutError::CannotWrite(fileName_, SystemReason(errno));
}

} // namespace runtime
