/*
 * Forwards each step of a save to the system through virtual methods that keep no state, so one
 * shared object can serve all callers.
 */
#include "runtime/save_calls.h"

#include "runtime/extended_attributes.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

bool SaveCalls::CanNameUnnamedFiles() const
{
    return ::access("/proc/self/fd", F_OK) == 0;
}

int SaveCalls::SyncTemporary(int descriptor) const
{
    return ::fsync(descriptor);
}

int SaveCalls::SyncFolder(int folder) const
{
    return ::fsync(folder);
}

int SaveCalls::Link(const char* path, int folder, const char* name) const
{
    // The flag makes linkat follow a symbolic link at path and link the file behind it, not the
    // link itself.
    return ::linkat(AT_FDCWD, path, folder, name, AT_SYMLINK_FOLLOW);
}

int SaveCalls::Rename(int folder, const char* from, const char* to) const
{
    return ::renameat(folder, from, folder, to);
}

int SaveCalls::Reserve(int descriptor, off_t length) const
{
    // Sets blocks aside without changing the file's visible size.
    return ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, length);
}

ssize_t SaveCalls::WriteAt(int descriptor, const void* bytes, std::size_t count, off_t offset) const
{
    // Leaves the descriptor's own offset alone and may write fewer bytes than asked.
    return ::pwrite(descriptor, bytes, count, offset);
}

bool SaveCalls::KeepExtendedAttributes(int from, int to) const
{
    // The qualifier is needed: the bare name would find this method and call it without end.
    return runtime::KeepExtendedAttributes(from, to);
}

int SaveCalls::ChangeMode(int descriptor, mode_t mode) const
{
    return ::fchmod(descriptor, mode);
}

const SaveCalls& SystemSaveCalls()
{
    static const SaveCalls calls;
    return calls;
}

} // namespace runtime
