#include "runtime/atomic_file.h"

#include "runtime/atomic_file_keeping.h"
#include "runtime/errors.h"
#include "runtime/link_rule.h"
#include "runtime/planted_files.h"
#include "runtime/write_all.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace runtime {

namespace {

constexpr std::size_t BufferSize = 256 * 1024;
// How much is written before its writing back is started.
constexpr std::uint64_t WriteBackBytes = 8 << 20;
constexpr mode_t NewFileMode = 0666;
// A temporary beside a file that exists holds the new content before the old
// file's mode is given to it (or for ever, when the content is copied in place):
// only its owner may read it until then.
constexpr mode_t PrivateMode = 0600;
constexpr std::string_view TemporaryMark = ".unfinished-save-";
constexpr int RandomLetters = 6;

std::string LastReason()
{
    return SystemReason(errno);
}

// "<name>.unfinished-save-XXXXXX" within the name limit: a long name is cut,
// never inside a UTF-8 character.
std::string TemporaryName(const std::string& baseName)
{
    static std::mt19937_64 random(std::random_device{}());
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::size_t keep = std::min<std::size_t>(baseName.size(), NAME_MAX - TemporaryMark.size() - RandomLetters);
    while (keep > 0 && keep < baseName.size() && (static_cast<unsigned char>(baseName[keep]) & 0xC0) == 0x80)
        --keep;
    std::string name = baseName.substr(0, keep) + std::string(TemporaryMark);
    for (int i = 0; i < RandomLetters; ++i)
        name += Letters[random() % (sizeof Letters - 1)];
    return name;
}

std::string ProcPath(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

void SetBlocking(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
}

} // namespace

AtomicFile::AtomicFile(std::string fileName, const SaveCalls& calls) : calls_(calls), fileName_(std::move(fileName))
{
    try {
        Open();
    } catch (...) {
        Discard();
        throw;
    }
    buffer_.reserve(BufferSize);
}

AtomicFile::~AtomicFile()
{
    Discard();
}

void AtomicFile::Open()
{
    std::string reached;
    if (const int error = FollowLinksToWrite(fileName_, reached))
        throw InOutError::CannotCreate(fileName_, SystemReason(error));
    const std::filesystem::path target(reached);
    baseName_ = target.filename().string();
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (baseName_.empty())
        throw InOutError::CannotCreate(fileName_, SystemReason(EISDIR));
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        throw InOutError::CannotCreate(fileName_, LastReason());

    // Opening the old file for writing asks the system whether the user may write
    // it, and refuses folders. It never waits: a FIFO that nothing reads from fails.
    const int old = ::openat(folder_, baseName_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (old < 0) {
        if (errno != ENOENT)
            throw InOutError::CannotCreate(fileName_, LastReason());
        if (const int error = OpenTemporary(NewFileMode))
            throw InOutError::CannotCreate(fileName_, SystemReason(error));
        return;
    }
    oldFile_ = old;
    if (const int error = MayWriteIntoExisting(folder_, oldFile_))
        throw InOutError::CannotCreate(fileName_, SystemReason(error));
    struct stat status {};
    if (::fstat(oldFile_, &status) != 0)
        throw InOutError::CannotCreate(fileName_, LastReason());
    if (!S_ISREG(status.st_mode)) {
        SetBlocking(oldFile_);
        descriptor_ = std::exchange(oldFile_, -1);
        way_ = Way::WriteInto;
        return;
    }
    // A file the user may write in a folder the user may not: its new content
    // waits in memory and is written in place.
    if (const int error = OpenTemporary(PrivateMode)) {
        if (error != EACCES && error != EPERM)
            throw InOutError::CannotCreate(fileName_, SystemReason(error));
        descriptor_ = ::memfd_create("unfinished-save", MFD_CLOEXEC);
        if (descriptor_ < 0)
            throw InOutError::CannotCreate(fileName_, LastReason());
        way_ = Way::InPlace;
        return;
    }
    if (status.st_nlink != 1 || !KeepWhatTheOldFileHad(oldFile_, status, descriptor_, fileName_, calls_))
        way_ = Way::InPlace;
}

// An unnamed temporary, given its name through /proc at the end; without /proc,
// or on a file system that cannot make one, a temporary named from the start.
// Returns the system's error when neither can be made, 0 otherwise.
int AtomicFile::OpenTemporary(mode_t mode)
{
    if (calls_.CanNameUnnamedFiles()) {
        descriptor_ = ::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (descriptor_ >= 0)
            return 0;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    for (;;) {
        std::string name = TemporaryName(baseName_);
        descriptor_ = ::openat(folder_, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
        if (descriptor_ >= 0) {
            namedTemporary_ = std::move(name);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
}

void AtomicFile::Discard()
{
    for (int* descriptor : {&descriptor_, &oldFile_})
        if (*descriptor >= 0)
            ::close(std::exchange(*descriptor, -1));
    if (!namedTemporary_.empty())
        ::unlinkat(folder_, namedTemporary_.c_str(), 0);
    namedTemporary_.clear();
    if (folder_ >= 0)
        ::close(std::exchange(folder_, -1));
}

std::size_t AtomicFile::BlockWrite(const void* data, std::size_t count)
{
    const char* bytes = static_cast<const char*>(data);
    if (buffer_.size() + count > BufferSize)
        Flush();
    if (count >= BufferSize)
        WriteOut(bytes, count);
    else
        buffer_.insert(buffer_.end(), bytes, bytes + count);
    return count;
}

void AtomicFile::Flush()
{
    WriteOut(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void AtomicFile::WriteOut(const char* bytes, std::size_t count)
{
    if (descriptor_ < 0)
        throw InOutError::CannotWrite(fileName_, SystemReason(EBADF));
    const std::size_t written = WriteAll(descriptor_, {bytes, count});
    written_ += written;
    if (written != count)
        throw InOutError::CannotWrite(fileName_, LastReason());
    // A large file starts on its way to the disk while the rest is made, so the
    // sync at Commit has little left to wait for; a file that cannot (a pipe) needs none.
    if (written_ - writtenBack_ >= WriteBackBytes) {
        ::sync_file_range(descriptor_, static_cast<off_t>(writtenBack_), static_cast<off_t>(written_ - writtenBack_),
                          SYNC_FILE_RANGE_WRITE);
        writtenBack_ = written_;
    }
}

void AtomicFile::Commit()
{
    Flush();
    if (way_ == Way::WriteInto) {
        // Pipes and most devices have nothing to sync.
        if (::fsync(descriptor_) != 0 && errno != EINVAL && errno != EROFS)
            throw InOutError::CannotWrite(fileName_, LastReason());
        if (::close(std::exchange(descriptor_, -1)) != 0 && errno != EINTR)
            throw InOutError::CannotWrite(fileName_, LastReason());
        return;
    }
    if (calls_.SyncTemporary(descriptor_) != 0)
        throw InOutError::CannotWrite(fileName_, LastReason());
    if (way_ == Way::InPlace) {
        CopyIntoTheOldFile();
        return;
    }
    // A file mounted over its name (a bind mount) cannot be renamed over.
    if (!GiveTheTargetsName()) {
        ::unlinkat(folder_, namedTemporary_.c_str(), 0);
        namedTemporary_.clear();
        CopyIntoTheOldFile();
        return;
    }
    // The new content is in place: the save has succeeded. A folder that cannot
    // be synced only leaves the rename's durability to the file system.
    calls_.SyncFolder(folder_);
    ::close(std::exchange(descriptor_, -1));
}

// An unnamed file takes the target's name at once when there is none yet;
// otherwise it gets a name of its own, which the rename then moves over the
// target, the one moment at which a named temporary exists. False when the
// target is a mount point, which no rename can replace.
bool AtomicFile::GiveTheTargetsName()
{
    if (namedTemporary_.empty()) {
        const std::string self = ProcPath(descriptor_);
        if (calls_.Link(self.c_str(), folder_, baseName_.c_str()) == 0)
            return true;
        if (errno != EEXIST)
            throw InOutError::CannotWrite(fileName_, LastReason());
        for (;;) {
            std::string name = TemporaryName(baseName_);
            if (calls_.Link(self.c_str(), folder_, name.c_str()) == 0) {
                namedTemporary_ = std::move(name);
                break;
            }
            if (errno != EEXIST)
                throw InOutError::CannotWrite(fileName_, LastReason());
        }
    }
    if (calls_.Rename(folder_, namedTemporary_.c_str(), baseName_.c_str()) != 0) {
        if (errno == EBUSY && oldFile_ >= 0)
            return false;
        throw InOutError::CannotWrite(fileName_, LastReason());
    }
    namedTemporary_.clear();
    return true;
}

// The old file keeps its inode, and with it its links, owner and attributes;
// the bytes come from the finished temporary, so every failure before this
// step still keeps the old content. So does a disk too full for the new
// content: its room is reserved before the first byte is written.
void AtomicFile::ReserveInTheOldFile()
{
    if (written_ == 0)
        return;
    // Beyond the old end only: the old file keeps its size and bytes until the copy.
    if (calls_.Reserve(oldFile_, static_cast<off_t>(written_)) == 0)
        return;
    // A file system that cannot reserve leaves the copy to take its chances.
    if (errno == EOPNOTSUPP || errno == ENOSYS)
        return;
    throw InOutError::CannotWrite(fileName_, LastReason());
}

void AtomicFile::CopyIntoTheOldFile()
{
    ReserveInTheOldFile();
    buffer_.resize(BufferSize);
    for (std::uint64_t offset = 0; offset < written_;) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(BufferSize, written_ - offset));
        const ssize_t got = ::pread(descriptor_, buffer_.data(), piece, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw InOutError::CannotWrite(fileName_, got < 0 ? LastReason() : SystemReason(EIO));
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = calls_.WriteAt(oldFile_, buffer_.data() + done, static_cast<std::size_t>(got - done),
                static_cast<off_t>(offset) + done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                throw InOutError::CannotWrite(fileName_, put < 0 ? LastReason() : SystemReason(EIO));
            done += put;
        }
        offset += static_cast<std::uint64_t>(got);
    }
    buffer_.clear();
    if (::ftruncate(oldFile_, static_cast<off_t>(written_)) != 0 || ::fsync(oldFile_) != 0)
        throw InOutError::CannotWrite(fileName_, LastReason());
    if (::close(std::exchange(oldFile_, -1)) != 0 && errno != EINTR)
        throw InOutError::CannotWrite(fileName_, LastReason());
}

} // namespace runtime
