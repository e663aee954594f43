/*
 * Finds a program's own folders from the environment and reads or replaces small files whole. The
 * three folder functions only build a path and touch no disk. A folder comes into being when
 * WriteSmallFile calls MakeFolders ahead of its write.
 */
#include "runtime/user_folders.h"

#include "runtime/atomic_file.h"
#include "runtime/block_input.h"
#include "runtime/errors.h"
#include "runtime/write_all.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

std::string Home()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return "/";
}

std::string Folder(const char* variable, const char* fallback, const std::string& program)
{
    const char* value = std::getenv(variable);
    std::string base = value && value[0] == '/' ? std::string(value) : Home() + "/" + fallback;
    return base + "/" + program;
}

} // namespace

std::string StateFolder(const std::string& program)
{
    return Folder("XDG_STATE_HOME", ".local/state", program);
}

std::string DataFolder(const std::string& program)
{
    return Folder("XDG_DATA_HOME", ".local/share", program);
}

std::string ConfigFolder(const std::string& program)
{
    return Folder("XDG_CONFIG_HOME", ".config", program);
}

void MakeFolders(const std::string& folder)
{
    std::filesystem::path path;
    for (const auto& part : std::filesystem::path(folder)) {
        // Each prefix is tried in turn: "/a/b" tries "/", "/a" and "/a/b". Mode 0700 applies only
        // to folders made here; existing ones keep theirs.
        path /= part;
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            throw InOutError::CannotCreate(path.string(), SystemReason(errno));
    }
    // EEXIST also comes back for a plain file of that name, so the result is checked to be a
    // directory.
    struct stat made {};
    if (::stat(folder.c_str(), &made) != 0 || !S_ISDIR(made.st_mode))
        throw InOutError::CannotCreate(folder, SystemReason(ENOTDIR));
}

std::optional<std::string> ReadSmallFile(const std::string& fileName, std::size_t limit)
{
    // Only ENOENT means absent; any other failure goes on to the open.
    if (::access(fileName.c_str(), F_OK) != 0 && errno == ENOENT)
        return std::nullopt;
    FileInput input(fileName);
    // One byte more than the limit is asked for, which tells a file of exactly 65536 bytes from a
    // longer one.
    std::string bytes(limit + 1, '\0');
    std::size_t got = input.BlockRead(bytes.data(), bytes.size());
    input.Close();
    if (got > limit)
        throw InOutError::CannotRead(fileName, "The file is longer than " + std::to_string(limit) + " bytes");
    bytes.resize(got);
    return bytes;
}

void WriteSmallFile(const std::string& fileName, const std::string& bytes)
{
    MakeFolders(std::filesystem::path(fileName).parent_path().string());
    AtomicFile file(fileName);
    WriteWhole(file, fileName, bytes);
    // Reached only when WriteWhole did not throw, so a short write is never committed.
    file.Commit();
}

} // namespace runtime
