#pragma once
// The four exits by the rooms library's directions, named as the tool writes
// them: JSON keys, lint findings, graph edges.

#include "rooms/room.h"

#include <array>
#include <string_view>

namespace mapcheck {

using rooms::Directions;

constexpr std::string_view DirectionName(rooms::Direction direction)
{
    constexpr std::array<std::string_view, 4> names{"north", "west", "south", "east"};
    return names[rooms::DirectionIndex(direction)];
}

} // namespace mapcheck
