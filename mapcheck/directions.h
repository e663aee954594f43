#pragma once
// The four exits by the rooms library's direction index (1 North ... 4 East),
// named as the tool writes them: JSON keys, lint findings, graph edges.

#include <array>
#include <string_view>

namespace roommap {

inline constexpr std::array<int, 4> Directions{1, 2, 3, 4};

constexpr std::string_view DirectionName(int direction)
{
    constexpr std::array<std::string_view, 4> names{"north", "west", "south", "east"};
    return names[static_cast<std::size_t>(direction - 1)];
}

} // namespace roommap
