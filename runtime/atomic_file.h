#pragma once
// A file that is replaced only as a whole. Bytes go to an unnamed temporary file
// in the target's folder; Commit syncs it to disk and gives it the target's name
// in one rename, then syncs the folder. Until then, and whenever anything fails,
// the old file stays as it was, and no temporary file is left in the folder, also
// when the process is killed.
//
// What the rename would lose is kept, or the rename is not used:
//  - the new file gets the old one's owner, group, ACL, extended attributes and
//    mode; where the owner, group, ACL or an attribute cannot be given, and for a
//    file with more than one hard link, the finished temporary is copied into the
//    old file at Commit instead (not atomic: a crash during that copy leaves a
//    mixed file);
//  - a file the user may not write is not replaced (the save fails, "Permission
//    denied"), nor is another user's file or FIFO in a shared sticky folder
//    such as /tmp (see planted_files.h);
//  - a symbolic link is followed to the file it names (a dangling one creates
//    that file); a loop or a link into a missing folder fails;
//  - a device or FIFO is written into directly, as shell redirection does; a
//    FIFO that nothing reads from fails instead of waiting; a folder fails.
// Where unnamed temporaries cannot be made or named (a file system without them,
// no /proc), a temporary named "<target>.unfinished-save-XXXXXX" takes their
// place; a killed process leaves that one behind. Beside an existing file a
// temporary is readable by its owner only (0600) until the old mode is given.

#include "runtime/block_output.h"
#include "runtime/save_calls.h"

#include <cstdint>
#include <sys/types.h>
#include <string>
#include <vector>

namespace runtime {

class AtomicFile final : public OutputFile {
public:
    // Throws InOutError ("Cannot create file ...") when the target cannot be
    // written or the temporary cannot be made; nothing has changed then. The
    // steps that can fail go through calls.
    explicit AtomicFile(std::string fileName, const SaveCalls& calls = SystemSaveCalls());
    // Without a Commit the temporary is removed and the target is left alone.
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::size_t BlockWrite(const void* data, std::size_t count) override;

    // Makes the written bytes the file's content. Throws InOutError when the bytes
    // cannot be written, synced or put in place; the old file then survives
    // untouched (written into in place: as far as the copy got). Once the new
    // content is in place the save has succeeded: a failed sync of the folder
    // afterwards is no failure.
    void Commit() override;

private:
    enum class Way { Replace, InPlace, WriteInto };

    void Open();
    int OpenTemporary(mode_t mode);
    void Flush();
    void WriteOut(const char* bytes, std::size_t count);
    bool GiveTheTargetsName();
    void ReserveInTheOldFile();
    void CopyIntoTheOldFile();
    void Discard();

    const SaveCalls& calls_;
    std::string fileName_;       // as the caller named it, for messages
    std::string baseName_;       // the target's name within its folder, links followed
    int folder_ = -1;            // the target's folder
    int descriptor_ = -1;        // the temporary being written, or the device itself
    int oldFile_ = -1;           // the old file, while it is to be written in place
    Way way_ = Way::Replace;
    std::string namedTemporary_; // the temporary's name in the folder, when it has one
    std::vector<char> buffer_;
    std::uint64_t written_ = 0;
    std::uint64_t writtenBack_ = 0; // the bytes whose writing back was started
};

} // namespace runtime
