/*
 * Supplies files and save calls that break at a chosen point and otherwise pass everything to the
 * runtime's own. FailingFiles holds the armed faults and wraps each file it opens in a
 * FailingInput or FailingOutput with its own copy of them and its own transfer count. Faults of a
 * transfer, the creation or the commit are thrown by these classes; faults inside the save come
 * from FailingSaveCalls, which is handed to AtomicFile and answers as a failed system call would.
 */
#include "tests/support/failing_files.h"

#include "runtime/atomic_file.h"
#include "runtime/block_input.h"
#include "runtime/errors.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>

namespace test_support {

namespace {

constexpr const char* Injected = "Injected failure";

// A step's failure as the system call reports it.
int Fail(SaveStep step)
{
    // errno is set along with the -1, since callers of a system call look there for the reason.
    errno = InjectedError(step);
    return -1;
}

class FailingInput final : public runtime::InputFile {
public:
    FailingInput(const std::string& fileName, ReadFaults faults) : file_(fileName), faults_(faults) {}

    std::size_t BlockRead(void* buffer, std::size_t count) override
    {
        // The count goes up whether or not the transfer fails. With FailingTransfer = 2 the first
        // two reads pass and the third throws; the default -1 matches none.
        if (transfers_++ == faults_.FailingTransfer)
            throw runtime::InOutError::CannotRead(file_.FileName(), Injected);
        return file_.BlockRead(buffer, count);
    }
    std::optional<std::uint64_t> BytesLeft() const override { return file_.BytesLeft(); }
    void Close() override { file_.Close(); }

private:
    runtime::FileInput file_;
    ReadFaults faults_;
    int transfers_ = 0;
};

class FailingOutput final : public runtime::OutputFile {
public:
    // calls_ is declared before file_, so it is built before file_ receives it and destroyed after
    // file_ is gone.
    FailingOutput(const std::string& fileName, WriteFaults faults)
        : fileName_(fileName), faults_(faults), calls_(faults.FailingStep, faults.WithoutProc), file_(fileName, calls_)
    {
    }

    std::size_t BlockWrite(const void* data, std::size_t count) override
    {
        const int transfer = transfers_++;
        if (transfer == faults_.FailingTransfer)
            throw runtime::InOutError::CannotWrite(fileName_, Injected);
        // A transfer of 101 bytes writes 50, and the caller learns of it from the count returned.
        // If both faults name the same transfer, the exception above comes first.
        if (transfer == faults_.ShortTransfer)
            count /= 2;
        return file_.BlockWrite(data, count);
    }
    void Commit() override
    {
        // Thrown before AtomicFile's Commit is called, so the written bytes are not put in place.
        if (faults_.FailCommit)
            throw runtime::InOutError::CannotWrite(fileName_, Injected);
        file_.Commit();
    }

private:
    std::string fileName_;
    WriteFaults faults_;
    FailingSaveCalls calls_;
    runtime::AtomicFile file_;
    int transfers_ = 0;
};

} // namespace

int InjectedError(SaveStep step)
{
    switch (step) {
    case SaveStep::MountedOver:
        return EBUSY;
    case SaveStep::Reserve:
        return ENOSPC;
    default:
        // No real step of a save in a scratch folder reports this one.
        return ENOTRECOVERABLE;
    }
}

bool FailingSaveCalls::Fails(SaveStep step) const
{
    // No override asks about SaveStep::None, so with that value each call goes to the real
    // SaveCalls.
    return failing_ == step;
}

bool FailingSaveCalls::CanNameUnnamedFiles() const
{
    // withoutProc_ can only turn the answer to false; otherwise the system decides.
    return !withoutProc_ && SaveCalls::CanNameUnnamedFiles();
}

int FailingSaveCalls::SyncTemporary(int descriptor) const
{
    return Fails(SaveStep::Sync) ? Fail(SaveStep::Sync) : SaveCalls::SyncTemporary(descriptor);
}

int FailingSaveCalls::SyncFolder(int folder) const
{
    return Fails(SaveStep::SyncFolder) ? Fail(SaveStep::SyncFolder) : SaveCalls::SyncFolder(folder);
}

int FailingSaveCalls::Link(const char* path, int folder, const char* name) const
{
    return Fails(SaveStep::Link) ? Fail(SaveStep::Link) : SaveCalls::Link(path, folder, name);
}

int FailingSaveCalls::Rename(int folder, const char* from, const char* to) const
{
    // Two steps share this call and differ only in errno: Rename reports ENOTRECOVERABLE,
    // MountedOver EBUSY.
    for (SaveStep step : {SaveStep::Rename, SaveStep::MountedOver})
        if (Fails(step))
            return Fail(step);
    return SaveCalls::Rename(folder, from, to);
}

int FailingSaveCalls::Reserve(int descriptor, off_t length) const
{
    return Fails(SaveStep::Reserve) ? Fail(SaveStep::Reserve) : SaveCalls::Reserve(descriptor, length);
}

ssize_t FailingSaveCalls::WriteAt(int descriptor, const void* bytes, std::size_t count, off_t offset) const
{
    // The call fails as a whole, before a byte of it reaches the old file.
    return Fails(SaveStep::CopyInPlace) ? Fail(SaveStep::CopyInPlace)
                                        : SaveCalls::WriteAt(descriptor, bytes, count, offset);
}

bool FailingSaveCalls::KeepExtendedAttributes(int from, int to) const
{
    // This call answers with a bool, so its failure is a plain false and errno is left alone.
    return !Fails(SaveStep::KeepOwner) && SaveCalls::KeepExtendedAttributes(from, to);
}

int FailingSaveCalls::ChangeMode(int descriptor, mode_t mode) const
{
    return Fails(SaveStep::KeepMode) ? Fail(SaveStep::KeepMode) : SaveCalls::ChangeMode(descriptor, mode);
}

// Affects later opens only: files already open keep the faults they were given.
void FailingFiles::Clear()
{
    readFaults_.reset();
    writeFaults_.reset();
}

std::unique_ptr<runtime::InputFile> FailingFiles::OpenToRead(const std::string& fileName) const
{
    if (!readFaults_)
        return FileSystem::OpenToRead(fileName);
    return std::make_unique<FailingInput>(fileName, *readFaults_);
}

std::unique_ptr<runtime::OutputFile> FailingFiles::OpenToReplace(const std::string& fileName) const
{
    if (!writeFaults_)
        return FileSystem::OpenToReplace(fileName);
    // Thrown before an AtomicFile is made, so nothing of the save has begun.
    if (writeFaults_->FailCreate)
        throw runtime::InOutError::CannotCreate(fileName, Injected);
    return std::make_unique<FailingOutput>(fileName, *writeFaults_);
}

} // namespace test_support
