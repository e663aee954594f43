/*
 * Carries a file's metadata over to its replacement through open descriptors: ownership, then
 * extended attributes, then mode.
 */
#include "runtime/atomic_file_keeping.h"

#include "runtime/errors.h"

#include <cerrno>
#include <unistd.h>

namespace runtime {

namespace {

bool KeepOwnerAndGroup(const struct stat& old, int to)
{
    struct stat now {};
    if (::fstat(to, &now) != 0)
        return false;
    // Matching ids skip fchown, which the system may refuse an ordinary user.
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return true;
    return ::fchown(to, old.st_uid, old.st_gid) == 0;
}

} // namespace

bool KeepWhatTheOldFileHad(int from, const struct stat& old, int to, const std::string& fileName, const SaveCalls& calls)
{
    // Stops at the first refusal, so a false return leaves the mode unchanged by ChangeMode.
    if (!KeepOwnerAndGroup(old, to) || !calls.KeepExtendedAttributes(from, to))
        return false;
    // Last, because a change of owner clears the set-user-ID and set-group-ID bits.
    if (calls.ChangeMode(to, old.st_mode & 07777) != 0)
        throw InOutError::CannotCreate(fileName, SystemReason(errno));
    return true;
}

} // namespace runtime
