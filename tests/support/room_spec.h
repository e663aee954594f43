#pragma once
// A room as the tests write it down: its description and its four exits, in the
// order the map file holds them.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

struct RoomSpec {
    std::string Description;
    std::int64_t North = 0;
    std::int64_t West = 0;
    std::int64_t South = 0;
    std::int64_t East = 0;

    bool operator==(const RoomSpec&) const = default;
};

// So that GoogleTest shows a room by its fields rather than as raw bytes.
void PrintTo(const RoomSpec& room, std::ostream* out);

// A corridor of rooms, each leading south to the next and north back.
std::vector<RoomSpec> Corridor(std::int64_t rooms);

} // namespace test_support
