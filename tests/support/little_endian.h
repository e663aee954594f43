#pragma once
// An integer's bytes as the map and saved-game files hold them, least
// significant first, whatever the machine's own order.

#include <cstddef>
#include <cstdint>
#include <string>

namespace test_support {

template <typename T>
std::string LittleEndian(T value)
{
    std::string bytes;
    auto raw = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes += static_cast<char>((raw >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace test_support
