/*
 * Opens a file for appending through a descriptor of its folder, then hands each block straight to
 * the system without a buffer of its own. The descriptor is the state that matters: -1 means
 * closed, moved from or never opened, and a write then fails with EBADF. Close reports a failure
 * that the destructor would swallow.
 */
#include "runtime/append_file.h"

#include "runtime/errors.h"
#include "runtime/link_rule.h"
#include "runtime/planted_files.h"
#include "runtime/write_all.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace runtime {

namespace {
constexpr mode_t NewFileMode = 0666;
constexpr mode_t PrivateMode = 0600;
}

AppendFile::AppendFile(std::string fileName, Opening opening) : fileName_(std::move(fileName))
{
    std::string reached;
    if (const int error = FollowLinksToWrite(fileName_, reached))
        throw InOutError::CannotOpen(fileName_, error);
    const std::filesystem::path target(reached);
    // A bare "game.log" has no parent path, so its folder is "."; "/tmp/game.log" gives "/tmp".
    const std::string folderName = target.has_parent_path() ? target.parent_path().string() : ".";
    const int folder = ::open(folderName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        throw InOutError::CannotOpen(fileName_, errno);
    const bool fresh = opening == Opening::NewPrivate;
    // Links were already followed above, so O_NOFOLLOW makes a link now standing at the last name
    // an error.
    do
        descriptor_ = ::openat(folder, target.filename().c_str(),
                               O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | (fresh ? O_EXCL : 0),
                               fresh ? PrivateMode : NewFileMode);
    while (descriptor_ < 0 && errno == EINTR);
    // errno is saved before close, which could overwrite it.
    int error = descriptor_ < 0 ? errno : MayWriteIntoExisting(folder, descriptor_);
    ::close(folder);
    // Non-blocking only to open a pipe without waiting; the writes wait as usual.
    if (!error) {
        const int flags = ::fcntl(descriptor_, F_GETFL);
        if (flags < 0 || ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) < 0)
            error = errno;
    }
    if (error) {
        // The destructor does not run when a constructor throws, so the descriptor is closed here.
        if (descriptor_ >= 0)
            ::close(std::exchange(descriptor_, -1));
        throw InOutError::CannotOpen(fileName_, error);
    }
}

AppendFile::~AppendFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

AppendFile::AppendFile(AppendFile&& other) noexcept
    : fileName_(std::move(other.fileName_)), descriptor_(std::exchange(other.descriptor_, -1))
{
}

std::size_t AppendFile::BlockWrite(const void* data, std::size_t count)
{
    if (descriptor_ < 0)
        throw InOutError::CannotWrite(fileName_, SystemReason(EBADF));
    // After a short write the bytes already written stay in the file.
    if (WriteAll(descriptor_, {static_cast<const char*>(data), count}) != count)
        throw InOutError::CannotWrite(fileName_, SystemReason(errno));
    return count;
}

void AppendFile::Close()
{
    // The descriptor is given up before closing, so a second Close or the destructor cannot close
    // a reused number.
    int descriptor = std::exchange(descriptor_, -1);
    if (descriptor >= 0 && ::close(descriptor) != 0 && errno != EINTR)
        throw InOutError::CannotWrite(fileName_, SystemReason(errno));
}

} // namespace runtime
