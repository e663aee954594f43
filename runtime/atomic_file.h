#pragma once
// A file that is replaced only as a whole. Bytes go to an unnamed temporary file
// in the target's folder; Commit syncs it to disk and gives it the target's name
// in one rename, then syncs the folder. Until then, and whenever anything fails,
// the old file stays as it was, and no temporary file is left in the folder, also
// when the process is killed. (Where the file system cannot make unnamed files,
// a named temporary beside the target takes their place; a killed process leaves
// that one behind.)

#include "block_output.h"

#include <string>
#include <vector>

namespace runtime {

class AtomicFile final : public BlockOutput {
public:
    // Throws InOutError ("Cannot create file ...") when the temporary cannot be made.
    explicit AtomicFile(std::string fileName);
    // Without a Commit the temporary is removed and the target is left alone.
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::size_t BlockWrite(const void* data, std::size_t count) override;

    // Makes the written bytes the file's content. Throws InOutError when the bytes
    // cannot be written, synced or renamed; the old file then survives untouched.
    void Commit();

private:
    void Open();
    void Flush();
    void WriteOut(const char* bytes, std::size_t count);
    void GiveTheTargetsName();
    void Discard();

    std::string fileName_;       // as the caller named it, for messages
    std::string baseName_;       // the target's name within its folder
    int folder_ = -1;            // the target's folder
    int descriptor_ = -1;        // the temporary being written
    std::string namedTemporary_; // its name in the folder, when it has one
    std::vector<char> buffer_;
    int transfers_ = 0;
};

// Failures that tests make every AtomicFile meet, to prove that a save which
// breaks at any point leaves the old file in place.
struct WriteFaults {
    bool FailCreate = false;
    int ShortTransfer = -1;   // index of the transfer that takes only half of its bytes
    int FailingTransfer = -1; // index of the transfer that raises an I/O error
    bool FailCommit = false;
};
void InjectWriteFaults(const WriteFaults& faults);
void ClearWriteFaults();

} // namespace runtime
