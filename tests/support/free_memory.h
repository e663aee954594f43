#pragma once
// How much memory the system can still give, for tests that need gigabytes and
// skip where there are not that many.

#include <cstdint>

namespace test_support {

// The bytes of memory available (MemAvailable of /proc/meminfo); 0 when unknown.
std::uint64_t MemoryAvailable();

} // namespace test_support
