#pragma once
// The maps the editor's benchmarks measure. "One-way": a north-south chain plus
// an east exit from room i to room 7i mod n + 1, so most rooms have a one-way
// exit and a finding. "Grid": side * side rooms, each joined both ways to its
// compass neighbours, so the check finds almost nothing.

#include "tests/support/room_spec.h"

#include <vector>

namespace editor::fixtures {

std::vector<test_support::RoomSpec> OneWayMap(int rooms);
std::vector<test_support::RoomSpec> GridMap(int side);

} // namespace editor::fixtures
