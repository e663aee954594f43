// What the editor's map picture holds beside the map it shows, on one-way and
// grid maps of 100,000 and 1,000,000 rooms: the resident memory that the layout
// following the edits (LiveLayout) and the picture (MapPicture) each add,
// against what the map itself takes once loaded as the editor loads it. A
// program of its own, so that no other benchmark's memory is in the figures.

#include "mappicture/map_layout.h"
#include "mappicture/map_picture.h"
#include "mapcheck/map_graph.h"
#include "rooms/room_file.h"
#include "runtime/block_input.h"
#include "tests/bench/editor/big_maps.h"
#include "tests/support/map_bytes.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

// Freed memory goes back to the system first, so that what a part leaves
// resident once it is built is what it holds.
double ResidentBytes()
{
    ::malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, pages = 0;
    statm >> size >> pages;
    return static_cast<double>(pages) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// Arguments: the rooms, and 0 for a one-way map, 1 for a grid of about as many.
void BM_MemoryOfThePictureAgainstTheMap(benchmark::State& state)
{
    const auto rooms = static_cast<int>(state.range(0));
    const std::string bytes = test_support::MapFileBytes(
        state.range(1) == 0 ? editor::fixtures::OneWayMap(rooms)
                            : editor::fixtures::GridMap(static_cast<int>(std::lround(std::sqrt(rooms)))));
    double map = 0, layout = 0, picture = 0;
    for (auto _ : state) {
        const double empty = ResidentBytes();
        rooms::RoomList list;
        runtime::MemoryInput input(bytes);
        rooms::ReadRooms(input, list, rooms::RoomReader::Editor);
        const double loaded = ResidentBytes();
        const mappicture::LiveLayout live(mapcheck::RoomsInOrder(list));
        const double laidOut = ResidentBytes();
        const mappicture::MapPicture shown(list, live.Layout());
        const double drawn = ResidentBytes();
        map = loaded - empty;
        layout = laidOut - loaded;
        picture = drawn - laidOut;
    }
    const double mebibyte = 1024.0 * 1024.0;
    state.counters["map_mib"] = map / mebibyte;
    state.counters["layout_mib"] = layout / mebibyte;
    state.counters["picture_mib"] = picture / mebibyte;
    state.counters["layout_to_map"] = layout / map;
    state.counters["picture_to_map"] = picture / map;
    state.counters["layout_bytes_per_room"] = layout / static_cast<double>(rooms);
}
BENCHMARK(BM_MemoryOfThePictureAgainstTheMap)
    ->ArgsProduct({{100'000, 1'000'000}, {0, 1}})
    ->ArgNames({"rooms", "grid"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
