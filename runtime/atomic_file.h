#pragma once
// A file that is replaced only as a whole. Bytes go to a temporary file in the
// target's folder; Commit flushes it to disk and renames it over the target.
// Until then, and whenever anything fails, the old file stays as it was.

#include "block_output.h"

#include <memory>
#include <string>
#include <vector>

class QSaveFile;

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
    // cannot be flushed, synced or renamed; the old file then survives untouched.
    void Commit();

private:
    void Flush();

    std::string fileName_;
    std::unique_ptr<QSaveFile> file_;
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
