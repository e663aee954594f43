#pragma once
// A file that bytes are added to at its end as they come, the way a script
// command keeps its log: each write reaches the system at once, and what the
// file held before stays.

#include "runtime/block_output.h"

#include <string>

namespace runtime {

class AppendFile final : public BlockOutput {
public:
    enum class Opening {
        AnyFile,   // the file, made when missing (0666 less the umask)
        NewPrivate // a file that does not exist yet, made readable by its owner alone (0600)
    };

    // Opens the file for appending. Throws InOutError ("Cannot open file ...")
    // when it cannot be opened (for NewPrivate also when it exists: EEXIST), also
    // for a pipe that no one reads, which would otherwise wait for a reader for
    // ever, and for another user's file or FIFO in a shared sticky folder
    // (planted_files.h).
    explicit AppendFile(std::string fileName, Opening opening = Opening::AnyFile);
    ~AppendFile() override;
    AppendFile(AppendFile&& other) noexcept;
    AppendFile& operator=(AppendFile&&) = delete;

    // Writes every byte at the end of the file, retrying partial writes. Throws
    // InOutError ("Cannot write to file ...") when the system fails the write.
    std::size_t BlockWrite(const void* data, std::size_t count) override;

    // Closes the file; throws InOutError when the system reports a failure.
    void Close();

    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
    int descriptor_ = -1;
};

} // namespace runtime
