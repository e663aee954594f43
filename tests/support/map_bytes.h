#pragma once
// Room map file bytes: field by field for damaged files, or whole for a list of rooms.

#include "tests/support/room_spec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

class MapBytes {
public:
    MapBytes& Header(std::int64_t count);
    MapBytes& Length(std::int32_t length);
    MapBytes& Text(const std::string& text);
    MapBytes& Exits(std::int64_t north, std::int64_t west, std::int64_t south, std::int64_t east);
    // Its length, description and exits.
    MapBytes& Room(const RoomSpec& room);
    MapBytes& Rooms(const std::vector<RoomSpec>& rooms);

    const std::string& Bytes() const { return bytes_; }
    operator const std::string&() const { return bytes_; }

private:
    std::string bytes_;
};

// A map file holding these rooms as rooms 1 to N, with their count as the
// header unless another is given.
std::string MapFileBytes(const std::vector<RoomSpec>& rooms, std::optional<std::int64_t> header = std::nullopt);

} // namespace test_support
