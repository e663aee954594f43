/*
 * Composes the texts of the runtime's errors. Errors that quote a path and a reason go through
 * FileError, which keeps the reason apart from the full message, so that a caller can show either.
 * Paths are made absolute and cut to a bounded length before they are quoted.
 */
#include "runtime/errors.h"

#include "runtime/excerpt.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

namespace runtime {

namespace {

// A file's full path as a message quotes it: whole when the system could open it.
std::string ShownPath(const std::string& fileName)
{
    return Excerpt(FullPath(fileName), NameExcerptCharacters);
}

} // namespace

std::string ErrorMessage(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return std::string(OutOfMemoryMessage);
    return error.what();
}

InOutError InOutError::FileError(const char* what, const std::string& fileName, const std::string& reason,
                                 int systemError)
{
    // For "a.txt" in /tmp and ENOENT, CannotOpen gives: Cannot open file "/tmp/a.txt". No such
    // file or directory. The reason brings its own full stop, if any; none is added here.
    return InOutError(std::string(what) + " \"" + ShownPath(fileName) + "\". " + reason, reason, systemError);
}

InOutError InOutError::CannotOpen(const std::string& fileName, int systemError)
{
    return FileError("Cannot open file", fileName, SystemReason(systemError), systemError);
}

InOutError InOutError::NotRegularFile(const std::string& fileName)
{
    // No separate reason exists here, so the public constructor makes the whole text the reason
    // and leaves the system error 0.
    return InOutError("\"" + ShownPath(fileName) + "\" is not a regular file");
}

InOutError InOutError::CannotCreate(const std::string& fileName, const std::string& reason)
{
    return FileError("Cannot create file", fileName, reason);
}

InOutError InOutError::NotPrivateFolder(const std::string& folder, const std::string& reason)
{
    // The code is fixed, since the caller passes only a text; SystemError() then reports a refusal
    // of access.
    return FileError("Cannot use folder", folder, reason, EACCES);
}

InOutError InOutError::CannotRead(const std::string& fileName, const std::string& reason)
{
    return FileError("Cannot read from file", fileName, reason);
}

InOutError InOutError::CannotWrite(const std::string& fileName, const std::string& reason)
{
    return FileError("Cannot write to file", fileName, reason);
}

InOutError InOutError::TextFileOpen(const std::string& fileName, int systemError)
{
    // Only the wording differs for a missing file; SystemError() still gives ENOENT.
    const std::string reason = systemError == ENOENT ? "File not found" : SystemReason(systemError);
    return FileError("Cannot open file", fileName, reason, systemError);
}

ConvertError::ConvertError(const std::string& text)
    : Error("'" + text + "' is not a valid integer value") {}

ListIndexError::ListIndexError(long long index)
    : Error("List index out of bounds (" + std::to_string(index) + ")") {}

std::string SystemReason(int systemError)
{
    return std::generic_category().message(systemError);
}

std::string FullPath(const std::string& fileName)
{
    std::error_code error;
    auto absolute = std::filesystem::absolute(fileName, error);
    // The normal form is worked out from the text alone, so it also serves files that do not
    // exist: "/a/b/../c" becomes "/a/c". If no absolute form can be had, the name is shown as
    // given.
    return error ? fileName : absolute.lexically_normal().string();
}

} // namespace runtime
