#include "atomic_file.h"

#include "errors.h"
#include "injected_faults.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

constexpr std::size_t BufferSize = 256 * 1024;
constexpr mode_t NewFileMode = 0666;

std::string LastReason()
{
    return SystemReason(errno);
}

// A link to the target through a symbolic link replaces the file it points to.
std::filesystem::path Target(const std::string& fileName)
{
    std::filesystem::path path(fileName);
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        auto resolved = std::filesystem::weakly_canonical(path, error);
        if (!error)
            return resolved;
    }
    return path;
}

std::string RandomSuffix()
{
    static std::mt19937_64 random(std::random_device{}());
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix = ".";
    for (int i = 0; i < 8; ++i)
        suffix += Letters[random() % (sizeof Letters - 1)];
    return suffix;
}

mode_t CurrentUmask()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

void InjectWriteFaults(const WriteFaults& faults)
{
    InjectedFaults<WriteFaults>() = faults;
}

void ClearWriteFaults()
{
    InjectedFaults<WriteFaults>().reset();
}

AtomicFile::AtomicFile(std::string fileName) : fileName_(std::move(fileName))
{
    const auto& faults = InjectedFaults<WriteFaults>();
    if (faults && faults->FailCreate)
        throw InOutError::CannotCreate(fileName_, "Injected failure");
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
    const std::filesystem::path target = Target(fileName_);
    baseName_ = target.filename().string();
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (baseName_.empty())
        throw InOutError::CannotCreate(fileName_, SystemReason(EISDIR));
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0)
        throw InOutError::CannotCreate(fileName_, LastReason());

    descriptor_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, NewFileMode);
    if (descriptor_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string pattern = folder + "/" + baseName_ + ".XXXXXX";
        descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor_ >= 0) {
            namedTemporary_ = std::filesystem::path(pattern).filename().string();
            ::fchmod(descriptor_, NewFileMode & ~CurrentUmask());
        }
    }
    if (descriptor_ < 0)
        throw InOutError::CannotCreate(fileName_, LastReason());

    struct stat old {};
    if (::fstatat(folder_, baseName_.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode))
        ::fchmod(descriptor_, old.st_mode & 07777);
}

void AtomicFile::Discard()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    if (!namedTemporary_.empty())
        ::unlinkat(folder_, namedTemporary_.c_str(), 0);
    namedTemporary_.clear();
    if (folder_ >= 0)
        ::close(folder_);
    folder_ = -1;
}

std::size_t AtomicFile::BlockWrite(const void* data, std::size_t count)
{
    const int transfer = transfers_++;
    const auto& faults = InjectedFaults<WriteFaults>();
    if (faults && faults->FailingTransfer == transfer)
        throw InOutError::CannotWrite(fileName_, "Injected failure");
    if (faults && faults->ShortTransfer == transfer)
        count /= 2;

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
    while (count > 0) {
        ssize_t written = ::write(descriptor_, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw InOutError::CannotWrite(fileName_, written < 0 ? LastReason() : SystemReason(EIO));
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void AtomicFile::Commit()
{
    Flush();
    if (::fsync(descriptor_) != 0)
        throw InOutError::CannotWrite(fileName_, LastReason());
    const auto& faults = InjectedFaults<WriteFaults>();
    if (faults && faults->FailCommit)
        throw InOutError::CannotWrite(fileName_, "Injected failure");
    GiveTheTargetsName();
    // The rename itself must reach the disk too.
    if (::fsync(folder_) != 0)
        throw InOutError::CannotWrite(fileName_, LastReason());
    int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0 && errno != EINTR)
        throw InOutError::CannotWrite(fileName_, LastReason());
}

// An unnamed file takes the target's name at once when there is none yet;
// otherwise it gets a name of its own, which the rename then moves over the
// target, the one moment at which a named temporary exists.
void AtomicFile::GiveTheTargetsName()
{
    if (namedTemporary_.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
        if (::linkat(AT_FDCWD, self.c_str(), folder_, baseName_.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return;
        if (errno != EEXIST)
            throw InOutError::CannotWrite(fileName_, LastReason());
        for (;;) {
            std::string name = baseName_ + RandomSuffix();
            if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                namedTemporary_ = std::move(name);
                break;
            }
            if (errno != EEXIST)
                throw InOutError::CannotWrite(fileName_, LastReason());
        }
    }
    if (::renameat(folder_, namedTemporary_.c_str(), folder_, baseName_.c_str()) != 0)
        throw InOutError::CannotWrite(fileName_, LastReason());
    namedTemporary_.clear();
}

} // namespace runtime
