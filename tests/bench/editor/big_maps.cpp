/*
 * Builds the benchmark maps by arithmetic alone, so the same size gives the same map; exits are
 * room numbers from 1, with 0 for none.
 */
#include "tests/bench/editor/big_maps.h"

#include <string>

namespace editor::fixtures {

using test_support::RoomSpec;

std::vector<RoomSpec> OneWayMap(int rooms)
{
    std::vector<RoomSpec> map;
    map.reserve(static_cast<std::size_t>(rooms));
    // The long long product keeps 7 * room from overflowing int; with 10 rooms, room 3 leads east
    // to 21 % 10 + 1 = 2.
    for (int room = 1; room <= rooms; ++room)
        map.push_back({"Soba broj " + std::to_string(room) + ", mracna i hladna.", room > 1 ? room - 1 : 0, 0,
                       room < rooms ? room + 1 : 0, static_cast<int>((7LL * room) % rooms) + 1});
    return map;
}

std::vector<RoomSpec> GridMap(int side)
{
    std::vector<RoomSpec> map;
    map.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    // Here room counts from 0: with side 3, room 4 is number 5, with exits 2, 4, 8 and 6.
    for (int room = 0; room < side * side; ++room) {
        const int x = room % side;
        const int y = room / side;
        map.push_back({"Soba broj " + std::to_string(room + 1) + ", mracna i hladna.", y > 0 ? room + 1 - side : 0,
                       x > 0 ? room : 0, y < side - 1 ? room + 1 + side : 0, x < side - 1 ? room + 2 : 0});
    }
    return map;
}

} // namespace editor::fixtures
