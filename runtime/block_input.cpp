/*
 * Hands out bytes from memory or from a file descriptor, either copied or lent as a view of bytes
 * already held. A file's constructor settles the descriptor and, for a regular file, how many
 * bytes remain; transfers then drain a shared buffer that is refilled only once it is empty, so
 * copying and lending calls can be mixed in any order. The count behind BytesLeft follows what
 * callers received, not what was read ahead into the buffer.
 */
#include "runtime/block_input.h"

#include "runtime/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace runtime {

std::size_t MemoryInput::BlockRead(void* buffer, std::size_t count)
{
    // The position never passes the size, so the subtraction cannot wrap: with 10 bytes and
    // position 8, a request for 5 moves 2.
    std::size_t moved = std::min(count, bytes_.size() - position_);
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (moved > 0)
        std::memcpy(buffer, bytes_.data() + position_, moved);
    position_ += moved;
    return moved;
}

std::string_view MemoryInput::BlockReadInPlace(std::size_t count, char*)
{
    // substr clips the count to what is left and accepts a position equal to the size, so at the
    // end this gives an empty view instead of throwing.
    const std::string_view moved = bytes_.substr(position_, count);
    position_ += moved.size();
    return moved;
}

namespace {

// Only regular files are read: a folder cannot be opened, and a FIFO or device
// would block or never end. Opening never waits (a FIFO without a writer would);
// the descriptor blocks again once the file is known to be regular.
int OpenRegularFile(const std::string& fileName, std::uint64_t& size)
{
    int descriptor = -1;
    do
        descriptor = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        throw InOutError::CannotOpen(fileName, errno);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        // Saved first, because close may overwrite errno.
        const int systemError = errno;
        ::close(descriptor);
        throw InOutError::CannotOpen(fileName, systemError);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        if (S_ISDIR(status.st_mode))
            throw InOutError::CannotOpen(fileName, EISDIR);
        throw InOutError::NotRegularFile(fileName);
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    size = static_cast<std::uint64_t>(status.st_size);
    return descriptor;
}

} // namespace

FileInput::FileInput(std::string fileName) : fileName_(std::move(fileName))
{
    std::uint64_t size = 0;
    descriptor_ = OpenRegularFile(fileName_, size);
    size_ = size;
}

FileInput::FileInput(int descriptor, std::string name)
    : fileName_(std::move(name)), descriptor_(descriptor), ownsDescriptor_(false)
{
    struct stat status {};
    // Only a regular file has a size to count down from, and the descriptor may arrive partly
    // read: at offset 30 of 100 bytes, 70 are left. Otherwise size_ stays empty and BytesLeft
    // reports nothing.
    if (::fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode)) {
        const off_t position = ::lseek(descriptor_, 0, SEEK_CUR);
        if (position >= 0 && position <= status.st_size)
            size_ = static_cast<std::uint64_t>(status.st_size - position);
    }
}

FileInput::~FileInput()
{
    if (descriptor_ >= 0 && ownsDescriptor_)
        ::close(descriptor_);
}

void FileInput::Close()
{
    // The member is cleared before closing, so that neither a second Close nor the destructor
    // closes a number that the system may have given to another file by then. Linux releases the
    // descriptor even when close reports EINTR, so that is no failure.
    int descriptor = std::exchange(descriptor_, -1);
    if (descriptor >= 0 && ownsDescriptor_ && ::close(descriptor) != 0 && errno != EINTR)
        throw InOutError::CannotRead(fileName_, SystemReason(errno));
}

std::optional<std::uint64_t> FileInput::BytesLeft() const
{
    if (!size_)
        return std::nullopt;
    // A file that grew after it was opened can yield more than the size noted then; the answer
    // stays 0 instead of wrapping.
    return *size_ > consumed_ ? *size_ - consumed_ : 0;
}

// One read of the system, retried when interrupted.
std::size_t FileInput::Fill(char* target, std::size_t count)
{
    for (;;) {
        ssize_t got = ::read(descriptor_, target, count);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw InOutError::CannotRead(fileName_, SystemReason(errno));
    }
}

std::size_t FileInput::BlockRead(void* buffer, std::size_t count)
{
    if (descriptor_ < 0)
        throw InOutError::CannotRead(fileName_, SystemReason(EBADF));
    char* out = static_cast<char*>(buffer);
    std::size_t moved = 0;
    // A short read does not end the transfer, only a read of zero bytes does. With 10000 bytes
    // buffered, a request for 100000 copies those, then reads up to 90000 straight into the
    // target; if 50000 arrive, the last 40000 go through the buffer.
    while (moved < count) {
        if (bufferStart_ == bufferEnd_) {
            std::size_t wanted = count - moved;
            if (wanted >= buffer_.size()) {
                // Large transfers skip the buffer.
                std::size_t got = Fill(out + moved, wanted);
                if (got == 0)
                    break;
                moved += got;
                continue;
            }
            bufferStart_ = 0;
            bufferEnd_ = Fill(buffer_.data(), buffer_.size());
            if (bufferEnd_ == 0)
                break;
        }
        std::size_t take = std::min(count - moved, bufferEnd_ - bufferStart_);
        std::memcpy(out + moved, buffer_.data() + bufferStart_, take);
        bufferStart_ += take;
        moved += take;
    }
    consumed_ += moved;
    return moved;
}

// A closed file also takes the copying path, where BlockRead throws, even if the buffer still
// holds enough bytes.
std::string_view FileInput::BlockReadInPlace(std::size_t count, char* scratch)
{
    // A transfer that the buffer holds whole is most of them; the few that
    // straddle its end are read as any other.
    if (bufferEnd_ - bufferStart_ < count || descriptor_ < 0)
        return {scratch, BlockRead(scratch, count)};
    const std::string_view moved(buffer_.data() + bufferStart_, count);
    bufferStart_ += count;
    consumed_ += count;
    return moved;
}

} // namespace runtime
