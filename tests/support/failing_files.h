#pragma once
// Files that fail where a test says: a FileSystem whose reads and saves break at
// a chosen transfer, at the open or at the commit, and SaveCalls that fail
// a chosen step of AtomicFile's save. Unarmed, both are the system's.

#include "runtime/file_system.h"
#include "runtime/save_calls.h"

#include <optional>
#include <string>

namespace test_support {

// The steps of a save after its creation, where FailingSaveCalls make it fail.
enum class SaveStep {
    None,
    KeepOwner,   // an ACL or attribute cannot be given: written in place
    KeepMode,    // the old mode cannot be given: the save fails
    Sync,        // the temporary's sync
    Link,        // naming the unnamed temporary
    Rename,      // the rename over the target
    MountedOver, // the rename meets a mount point (EBUSY): written in place
    SyncFolder,  // the folder's sync after the rename: the save still succeeds
    Reserve,     // the room for the new content in the old file (ENOSPC), before the copy into it
    CopyInPlace  // the copy into the old file
};

// The system error a failing step reports.
int InjectedError(SaveStep step);

class FailingSaveCalls final : public runtime::SaveCalls {
public:
    // withoutProc: as on a system without /proc, temporaries are named.
    explicit FailingSaveCalls(SaveStep failing = SaveStep::None, bool withoutProc = false)
        : failing_(failing), withoutProc_(withoutProc)
    {
    }

    bool CanNameUnnamedFiles() const override;
    int SyncTemporary(int descriptor) const override;
    int SyncFolder(int folder) const override;
    int Link(const char* path, int folder, const char* name) const override;
    int Rename(int folder, const char* from, const char* to) const override;
    int Reserve(int descriptor, off_t length) const override;
    ssize_t WriteAt(int descriptor, const void* bytes, std::size_t count, off_t offset) const override;
    bool KeepExtendedAttributes(int from, int to) const override;
    int ChangeMode(int descriptor, mode_t mode) const override;

private:
    bool Fails(SaveStep step) const;

    SaveStep failing_;
    bool withoutProc_;
};

// What every file read through FailingFiles meets while armed.
struct ReadFaults {
    int FailingTransfer = -1; // index of the BlockRead that raises an I/O error
};

// What every file saved through FailingFiles meets while armed.
struct WriteFaults {
    bool FailCreate = false;
    int ShortTransfer = -1;   // index of the transfer that takes only half of its bytes
    int FailingTransfer = -1; // index of the transfer that raises an I/O error
    bool FailCommit = false;  // before the bytes are put in place
    SaveStep FailingStep = SaveStep::None;
    bool WithoutProc = false; // as on a system without /proc: temporaries are named
};

// The system's files, failing as armed: each file opened counts its own
// transfers from 0. The messages say "Injected failure".
class FailingFiles final : public runtime::FileSystem {
public:
    void FailReads(const ReadFaults& faults) { readFaults_ = faults; }
    void FailWrites(const WriteFaults& faults) { writeFaults_ = faults; }
    void Clear();

    std::unique_ptr<runtime::InputFile> OpenToRead(const std::string& fileName) const override;
    std::unique_ptr<runtime::OutputFile> OpenToReplace(const std::string& fileName) const override;

private:
    std::optional<ReadFaults> readFaults_;
    std::optional<WriteFaults> writeFaults_;
};

} // namespace test_support
