#include "tests/support/memory_limit.h"

#include <sys/resource.h>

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

ChildSaid WithAddressSpaceLimit(std::uint64_t bytes, const std::function<std::string()>& work)
{
    return InForkedChild([&] {
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            return std::string("setrlimit failed");
        return work();
    });
}

} // namespace test_support
