/*
 * Finds the user's state, data and settings folders from the environment and reads and writes
 * small files in them. Reading and writing both go through the ownership check first: it starts at
 * the base folder that holds the target and walks down to the target, stopping at the first folder
 * that is missing. Writing also makes the folders, then replaces the file through a temporary that
 * is committed last.
 */
#include "runtime/user_folders.h"

#include "runtime/atomic_file.h"
#include "runtime/block_input.h"
#include "runtime/errors.h"
#include "runtime/write_all.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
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

// A kind of the user's files: where the XDG rules keep them.
struct Kind {
    const char* Variable;
    const char* Fallback; // below the home folder
};

// The order is fixed: the three folder functions below pick their kind by index.
constexpr std::array<Kind, 3> Kinds{{
    {"XDG_STATE_HOME", ".local/state"},
    {"XDG_DATA_HOME", ".local/share"},
    {"XDG_CONFIG_HOME", ".config"},
}};

std::string Base(const Kind& kind)
{
    const char* value = std::getenv(kind.Variable);
    // With HOME=/home/u, XDG_CONFIG_HOME=conf is relative and so gives /home/u/.config.
    return value && value[0] == '/' ? std::string(value) : Home() + "/" + kind.Fallback;
}

// Absolute, without dots or a slash at the end.
std::filesystem::path Plain(const std::string& folder)
{
    std::filesystem::path plain = std::filesystem::absolute(folder).lexically_normal();
    // Normalizing keeps a slash at the end as an empty file name: "/a/b/" has none, so its parent
    // "/a/b" is taken. The root has none either and stays.
    return plain.has_filename() || plain == plain.root_path() ? plain : plain.parent_path();
}

// The base folder of the XDG rules that holds folder, or folder itself.
std::filesystem::path PrivateFrom(const std::filesystem::path& folder)
{
    for (const Kind& kind : Kinds) {
        const std::filesystem::path base = Plain(Base(kind));
        // Compared part by part, not as text, so /home/u/.configs does not count as lying in
        // /home/u/.config.
        if (std::mismatch(base.begin(), base.end(), folder.begin(), folder.end()).first == base.end())
            return base;
    }
    return folder;
}

// False when folder is not there (missing, or a file, which its users fail on);
// throws when it is a folder that is not the user's own.
bool RefuseShared(const std::filesystem::path& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return false;
        throw InOutError::NotPrivateFolder(folder.string(), SystemReason(errno));
    }
    if (!S_ISDIR(status.st_mode))
        return false;
    if (status.st_uid != ::geteuid())
        throw InOutError::NotPrivateFolder(folder.string(), "It belongs to another user");
    if (status.st_mode & S_IWOTH)
        throw InOutError::NotPrivateFolder(folder.string(), "Anyone may write in it");
    if (status.st_mode & S_IWGRP)
        throw InOutError::NotPrivateFolder(folder.string(), "Its group may write in it");
    return true;
}

} // namespace

std::string StateFolder(const std::string& program)
{
    return Base(Kinds[0]) + "/" + program;
}

std::string DataFolder(const std::string& program)
{
    return Base(Kinds[1]) + "/" + program;
}

std::string ConfigFolder(const std::string& program)
{
    return Base(Kinds[2]) + "/" + program;
}

void RefuseSharedFolders(const std::string& folder)
{
    const std::filesystem::path target = Plain(folder);
    std::filesystem::path path = PrivateFrom(target);
    if (!RefuseShared(path))
        return;
    // The walk skips the parts already checked: the base /home/u/.config has four (the root counts
    // as one), so for /home/u/.config/prog it starts at prog. When no base holds the target, path
    // is the target and nothing is left to walk.
    for (auto part = std::next(target.begin(), std::distance(path.begin(), path.end())); part != target.end(); ++part)
        if (!RefuseShared(path /= *part))
            return;
}

void MakeFolders(const std::string& folder)
{
    // Before making a folder in another user's, and after, for one made there meanwhile.
    RefuseSharedFolders(folder);
    std::filesystem::path path;
    for (const auto& part : std::filesystem::path(folder)) {
        path /= part;
        // EEXIST is passed over for folders already there, but a plain file gives it too, hence
        // the look at the result below.
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            throw InOutError::CannotCreate(path.string(), SystemReason(errno));
    }
    struct stat made {};
    if (::stat(folder.c_str(), &made) != 0 || !S_ISDIR(made.st_mode))
        throw InOutError::CannotCreate(folder, SystemReason(ENOTDIR));
    RefuseSharedFolders(folder);
}

std::optional<std::string> ReadSmallFile(const std::string& fileName, std::size_t limit)
{
    if (const std::filesystem::path folder = std::filesystem::path(fileName).parent_path(); !folder.empty())
        RefuseSharedFolders(folder.string());
    // Only a missing file is nothing; other failures are left for the open to report.
    if (::access(fileName.c_str(), F_OK) != 0 && errno == ENOENT)
        return std::nullopt;
    FileInput input(fileName);
    // One byte more than the limit tells a file of exactly limit bytes, which is accepted, from a
    // longer one.
    std::string bytes(limit + 1, '\0');
    std::size_t got = input.BlockRead(bytes.data(), bytes.size());
    input.Close();
    if (got > limit)
        throw InOutError::CannotRead(fileName, "The file is longer than " + std::to_string(limit) + " bytes");
    bytes.resize(got);
    return bytes;
}

bool FileExists(const std::string& fileName)
{
    struct stat status {};
    if (::stat(fileName.c_str(), &status) == 0)
        return true;
    // Only ENOENT means absent. A name that passes through a plain file (ENOTDIR) throws.
    if (errno == ENOENT)
        return false;
    throw InOutError::CannotOpen(fileName, errno);
}

void WriteSmallFile(const std::string& fileName, const std::string& bytes)
{
    MakeFolders(std::filesystem::path(fileName).parent_path().string());
    AtomicFile file(fileName);
    WriteWhole(file, fileName, bytes);
    file.Commit();
}

} // namespace runtime
