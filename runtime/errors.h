#pragma once
// The exceptions that the platform raises and the default error display shows.
// Their texts are what the player or author reads in the error box.

#include <stdexcept>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace runtime {

// Base of every error the default error display knows how to show.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened, created, read, written or closed.
class InOutError : public Error {
public:
    // systemError is the errno value behind the failure, 0 when there is none.
    explicit InOutError(const std::string& message, int systemError = 0)
        : Error(message), reason_(message), systemError_(systemError) {}

    // "Cannot open file "<full path>". <the system's reason>"
    static InOutError CannotOpen(const std::string& fileName, int systemError);
    // "\"<full path>\" is not a regular file": a FIFO or device named where a file is read.
    static InOutError NotRegularFile(const std::string& fileName);
    // "Cannot create file "<full path>". <reason>"
    static InOutError CannotCreate(const std::string& fileName, const std::string& reason);
    // "Cannot use folder "<full path>". <reason>": a folder kept for the user
    // alone (state, settings) that is not (EACCES).
    static InOutError NotPrivateFolder(const std::string& folder, const std::string& reason);
    // "Cannot read from file "<full path>". <reason>" and its writing twin.
    static InOutError CannotRead(const std::string& fileName, const std::string& reason);
    static InOutError CannotWrite(const std::string& fileName, const std::string& reason);
    // "Cannot open file "<full path>". File not found" for a missing text file,
    // the system's reason in place of "File not found" otherwise.
    static InOutError TextFileOpen(const std::string& fileName, int systemError);

    int SystemError() const { return systemError_; }
    // Why it failed, without the naming of the file: what follows "<full path>". in
    // the file errors, the whole text in the others.
    const std::string& Reason() const { return reason_; }

private:
    InOutError(const std::string& message, std::string reason, int systemError)
        : Error(message), reason_(std::move(reason)), systemError_(systemError) {}
    static InOutError FileError(const char* what, const std::string& fileName, const std::string& reason,
                                int systemError = 0);

    std::string reason_;
    int systemError_;
};

// "'<text>' is not a valid integer value"
class ConvertError : public Error {
public:
    explicit ConvertError(const std::string& text);
};

// "List index out of bounds (<index>)"
class ListIndexError : public Error {
public:
    explicit ListIndexError(long long index);
};

// What every program says when memory runs out (std::bad_alloc), as the error box shows it.
inline constexpr std::string_view OutOfMemoryMessage = "Out of memory.";

// An exception's text as a message shows it: OutOfMemoryMessage for std::bad_alloc,
// whose own text names only its type.
std::string ErrorMessage(const std::exception& error);

// The system's reason for an errno value, as the error box shows it.
std::string SystemReason(int systemError);

// The absolute form of a file name, for messages that name the file.
std::string FullPath(const std::string& fileName);

} // namespace runtime
