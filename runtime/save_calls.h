#pragma once
// The system calls of a save at the steps where it can fail, each with the
// system call's own contract (-1 and errno on failure), so that a caller (a
// test) can hand AtomicFile calls that fail at a chosen step, or a system
// without /proc.

#include <cstddef>
#include <sys/types.h>

namespace runtime {

class SaveCalls {
public:
    virtual ~SaveCalls() = default;

    // Whether an unnamed temporary can be given a name later (through /proc).
    virtual bool CanNameUnnamedFiles() const;
    // fsync of the finished temporary.
    virtual int SyncTemporary(int descriptor) const;
    // fsync of the target's folder after the rename.
    virtual int SyncFolder(int folder) const;
    // linkat of the unnamed temporary, reached through path, to a name in folder.
    virtual int Link(const char* path, int folder, const char* name) const;
    // renameat within folder.
    virtual int Rename(int folder, const char* from, const char* to) const;
    // fallocate of length bytes beyond the old file's end, keeping its size.
    virtual int Reserve(int descriptor, off_t length) const;
    // pwrite into the old file during a copy in place.
    virtual ssize_t WriteAt(int descriptor, const void* bytes, std::size_t count, off_t offset) const;
    // The ACL and extended attributes of from given to to; false when one cannot be.
    virtual bool KeepExtendedAttributes(int from, int to) const;
    // fchmod of the new file to the old one's mode.
    virtual int ChangeMode(int descriptor, mode_t mode) const;
};

// The system's own calls.
const SaveCalls& SystemSaveCalls();

} // namespace runtime
