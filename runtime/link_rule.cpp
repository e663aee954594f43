#include "runtime/link_rule.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace runtime {

namespace {

// As many links as the system itself follows before it calls it a loop.
constexpr int MaxLinks = 40;

// The parts of a name between its slashes, last first, so that the next one
// to walk is at the back.
void PushParts(const std::string& name, std::vector<std::string>& parts)
{
    std::vector<std::string> inOrder;
    std::string part;
    for (const char c : name) {
        if (c != '/') {
            part += c;
        } else if (!part.empty()) {
            inOrder.push_back(std::move(part));
            part.clear();
        }
    }
    if (!part.empty())
        inOrder.push_back(std::move(part));
    parts.insert(parts.end(), inOrder.rbegin(), inOrder.rend());
}

std::string Join(const std::string& folder, const std::string& part)
{
    if (folder.empty())
        return part;
    return folder.back() == '/' ? folder + part : folder + "/" + part;
}

bool MayFollow(const std::string& folder, const struct stat& link)
{
    struct stat status {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &status) != 0)
        return false;
    const bool sharedSticky = (status.st_mode & S_ISVTX) && (status.st_mode & S_IWOTH);
    return !sharedSticky || link.st_uid == ::geteuid() || link.st_uid == status.st_uid;
}

} // namespace

int FollowLinksToWrite(const std::string& fileName, std::string& reached)
{
    // Only a folder can be named with a slash at the end.
    if (fileName.empty() || fileName.back() == '/')
        return EISDIR;
    std::vector<std::string> parts;
    PushParts(fileName, parts);
    // The part of the name walked so far, which holds no link.
    std::string walked = fileName.front() == '/' ? "/" : "";
    for (int links = 0; !parts.empty();) {
        std::string part = std::move(parts.back());
        parts.pop_back();
        if (part == ".")
            continue;
        const std::string next = Join(walked, part);
        struct stat status {};
        if (part == ".." || ::lstat(next.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            walked = next;
            continue;
        }
        if (++links > MaxLinks)
            return ELOOP;
        if (!MayFollow(walked, status))
            return EACCES;
        std::vector<char> target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1);
        const ssize_t size = ::readlink(next.c_str(), target.data(), target.size());
        if (size < 0)
            return errno;
        if (static_cast<std::size_t>(size) >= target.size())
            return ENAMETOOLONG;
        const std::string to(target.data(), static_cast<std::size_t>(size));
        if (to.empty())
            return ENOENT;
        if (to.front() == '/')
            walked.assign(1, '/');
        PushParts(to, parts);
    }
    reached = walked.empty() ? "." : walked;
    return 0;
}

} // namespace runtime
