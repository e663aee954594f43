#pragma once
// Mounts that only the calling process (a forked child of a test) sees: a
// small file system, a file over another, /proc covered. They end with it.

#include <string>

namespace test_support {

// Moves the calling process into a mount namespace of its own. Returns why it
// cannot (no CAP_SYS_ADMIN, a container that forbids it), or "" when it did.
std::string EnterPrivateMounts();

// These expect EnterPrivateMounts to have succeeded; each returns why it failed, or "".
std::string MountSmallFileSystem(const std::string& folder, const std::string& size);
std::string MountFileOver(const std::string& file, const std::string& over);
std::string HideProc();

} // namespace test_support
