/*
 * Judges a file by its open descriptor and its folder's, not by name, so the answer holds for the
 * file really opened.
 */
#include "runtime/planted_files.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

int MayWriteIntoExisting(int folder, int descriptor)
{
    struct stat file {};
    struct stat in {};
    if (::fstat(descriptor, &file) != 0 || ::fstat(folder, &in) != 0)
        return errno;
    const bool regular = S_ISREG(file.st_mode);
    if (!(in.st_mode & S_ISVTX) || !(regular || S_ISFIFO(file.st_mode)))
        return 0;
    if (file.st_uid == ::geteuid() || file.st_uid == in.st_uid)
        return 0;
    // In a folder of mode 1770, a third user's regular file gives EACCES but their FIFO gives 0.
    const bool shared = (in.st_mode & S_IWOTH) || (regular && (in.st_mode & S_IWGRP));
    return shared ? EACCES : 0;
}

} // namespace runtime
