#pragma once
// A piece of a test run with its address space limited, as `ulimit -v` limits a
// shell and the programs it starts: in a forked child of its own.

#include "tests/support/child_process.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace test_support {

// Why no limit on the address space can be tried in this build: AddressSanitizer
// maps terabytes of shadow memory before main. Nothing when it can.
std::optional<std::string> WhyAddressSpaceCannotBeLimited();

// Runs work in a forked child whose address space is limited to bytes, so that
// every program it starts is limited too.
ChildSaid WithAddressSpaceLimit(std::uint64_t bytes, const std::function<std::string()>& work);

} // namespace test_support
