/*
 * Puts prlimit in front of a program's arguments, and says when the build's AddressSanitizer rules
 * such a limit out.
 */
#include "tests/support/memory_limit.h"

#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORRIN_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORRIN_ADDRESS_SANITIZER
#endif

namespace test_support {

std::optional<std::string> WhyAddressSpaceCannotBeLimited()
{
#ifdef QUORRIN_ADDRESS_SANITIZER
    return "AddressSanitizer maps terabytes of shadow memory, so no program of this build starts under a limit";
#else
    return std::nullopt;
#endif
}

ChildProgram WithAddressSpaceLimit(ChildProgram program, std::uint64_t bytes)
{
    // With 1000 bytes, {prog, x} becomes {/usr/bin/prlimit, --as=1000, prog, x}; folder, streams
    // and environment stay as they are.
    program.Arguments.insert(program.Arguments.begin(), {"/usr/bin/prlimit", "--as=" + std::to_string(bytes)});
    return program;
}

} // namespace test_support
