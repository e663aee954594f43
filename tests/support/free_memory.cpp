/*
 * Looks up the kernel's estimate of available memory in /proc/meminfo.
 */
#include "tests/support/free_memory.h"

#include <fstream>
#include <string>

namespace test_support {

std::uint64_t MemoryAvailable()
{
    std::ifstream info("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    std::string unit;
    // If the file cannot be opened, the first extraction fails and the result is 0.
    while (info >> key >> kibibytes >> unit)
        if (key == "MemAvailable:")
            return kibibytes * 1024;
    return 0;
}

} // namespace test_support
