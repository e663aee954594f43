#pragma once
// Where the programs open the files they read whole and replace whole: the
// system's own, or one a caller hands over in its place (a test's, which can
// fail a transfer, the open or the commit at a chosen point).

#include "runtime/block_input.h"
#include "runtime/block_output.h"

#include <memory>
#include <string>

namespace runtime {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // A regular file opened for reading, as FileInput opens it.
    virtual std::unique_ptr<InputFile> OpenToRead(const std::string& fileName) const;
    // A file replaced only as a whole at its Commit, as AtomicFile replaces it.
    virtual std::unique_ptr<OutputFile> OpenToReplace(const std::string& fileName) const;
};

// The system's files.
const FileSystem& SystemFiles();

} // namespace runtime
