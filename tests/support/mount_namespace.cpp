/*
 * Gives a forked test child file system mounts of its own, turning a failed system call into a
 * reason and success into an empty string.
 */
#include "tests/support/mount_namespace.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace test_support {

std::string EnterPrivateMounts()
{
    // A new namespace copies the mounts with their propagation, so without the recursive
    // MS_PRIVATE later mounts could still spread to the parent's.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "no mount namespace can be made here (needs CAP_SYS_ADMIN)";
    return "";
}

std::string MountSmallFileSystem(const std::string& folder, const std::string& size)
{
    const std::string options = "size=" + size + ",mode=0777";
    return ::mount("none", folder.c_str(), "tmpfs", 0, options.c_str()) == 0 ? "" : "no tmpfs can be mounted here";
}

std::string MountFileOver(const std::string& file, const std::string& over)
{
    return ::mount(file.c_str(), over.c_str(), nullptr, MS_BIND, nullptr) == 0 ? "" : "no bind mount can be made here";
}

std::string HideProc()
{
    // The second test confirms that the empty tmpfs really hides the old entries.
    if (::mount("none", "/proc", "tmpfs", 0, "size=4k") != 0 || ::access("/proc/self/fd", F_OK) == 0)
        return "/proc cannot be covered here";
    return "";
}

} // namespace test_support
