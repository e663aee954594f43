/*
 * Supplies the default way to open files, which a derived class can override; the caller owns each
 * returned object.
 */
#include "runtime/file_system.h"

#include "runtime/atomic_file.h"

namespace runtime {

std::unique_ptr<InputFile> FileSystem::OpenToRead(const std::string& fileName) const
{
    return std::make_unique<FileInput>(fileName);
}

std::unique_ptr<OutputFile> FileSystem::OpenToReplace(const std::string& fileName) const
{
    return std::make_unique<AtomicFile>(fileName);
}

const FileSystem& SystemFiles()
{
    // Built on the first call and shared afterwards.
    static const FileSystem files;
    return files;
}

} // namespace runtime
