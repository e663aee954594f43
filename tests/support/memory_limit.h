#pragma once
// Programs run with their address space limited, as `ulimit -v` limits what a
// shell starts: through prlimit(1), which sets the limit in its own process and
// then becomes the program, so nothing else is limited.

#include "tests/support/child_process.h"

#include <cstdint>
#include <optional>
#include <string>

namespace test_support {

// Why no limit on the address space can be tried in this build: AddressSanitizer
// maps terabytes of shadow memory before main. Nothing when it can.
std::optional<std::string> WhyAddressSpaceCannotBeLimited();

// The program, run with at most bytes of address space.
ChildProgram WithAddressSpaceLimit(ChildProgram program, std::uint64_t bytes);

} // namespace test_support
