// System calls that emscripten's C library declares but does not have. Each fails
// as it does on a system without it, and the run-time layer takes its other way.
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>

extern "C" {

int memfd_create(const char*, unsigned)
{
    errno = ENOSYS;
    return -1;
}

int fallocate(int, int, off_t, off_t)
{
    errno = EOPNOTSUPP;
    return -1;
}

int sync_file_range(int, off_t, off_t, unsigned)
{
    errno = ENOSYS;
    return -1;
}

} // extern "C"
