#pragma once
// The four exits by the rooms library's directions, named as the tool writes
// them: JSON keys, lint findings, graph edges.

#include "rooms/room.h"

#include <array>
#include <string_view>

namespace mapcheck {

constexpr std::string_view DirectionName(rooms::Direction direction)
{
    constexpr std::array<std::string_view, 4> Names{"north", "west", "south", "east"};
    return Names[rooms::DirectionIndex(direction)];
}

} // namespace mapcheck
