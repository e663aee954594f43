// The room map at a million rooms, each figure against a baseline measured in
// the same run: loading against reading the file's bytes (and against building
// the same list in memory, which is most of its cost), saving against writing
// them (with the same final sync), deleting in a map twice as large, and the
// memory of a loaded map against the file's size, and the release of a loaded map.
#include "tests/bench/rooms/million_room_map.h"

#include "rooms/room_editing.h"
#include "rooms/room_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::FillMap;
using bench::MapRooms;
using bench::CorridorFile;
using bench::SecondsSince;

constexpr std::size_t RawBlock = 1 << 20;

std::vector<char> ReadAll(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The same bytes written to a new file in large blocks, then synced as a save is.
double RawWriteSeconds(const std::string& name, const std::vector<char>& bytes)
{
    const auto start = Clock::now();
    int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (std::size_t at = 0; at < bytes.size();) {
        ssize_t put = ::write(descriptor, bytes.data() + at, std::min(RawBlock, bytes.size() - at));
        if (put <= 0)
            std::abort();
        at += static_cast<std::size_t>(put);
    }
    ::fsync(descriptor);
    ::close(descriptor);
    return SecondsSince(start);
}

void BM_LoadRooms(benchmark::State& state)
{
    const CorridorFile& file = CorridorFile::Get();
    std::vector<char> buffer(file.Size());
    double load = 0;
    double raw = 0;
    double built = 0;
    for (auto _ : state) {
        raw += bench::RawReadSeconds(file.Name(), buffer.data(), buffer.size());
        {
            // What the list itself costs, with no file: a node and a description per room.
            rooms::RoomList inMemory;
            const auto start = Clock::now();
            FillMap(inMemory, MapRooms);
            built += SecondsSince(start);
        }
        auto list = std::make_unique<rooms::RoomList>();
        const auto start = Clock::now();
        if (rooms::LoadRooms(file.Name(), *list, rooms::RoomReader::Editor) != MapRooms)
            std::abort();
        const double seconds = SecondsSince(start);
        load += seconds;
        state.SetIterationTime(seconds);
        list.reset();
    }
    state.counters["raw_read_ms"] = raw * 1000 / static_cast<double>(state.iterations());
    state.counters["list_in_memory_ms"] = built * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = load / raw;
    state.counters["ratio_to_list_in_memory"] = load / built;
}
BENCHMARK(BM_LoadRooms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_SaveRooms(benchmark::State& state)
{
    const CorridorFile& file = CorridorFile::Get();
    const std::vector<char> bytes = ReadAll(file.Name());
    rooms::RoomList list;
    FillMap(list, MapRooms);
    const std::string raw = file.Folder() + "/raw";
    const std::string saved = file.Folder() + "/saved";
    double save = 0;
    double rawTime = 0;
    for (auto _ : state) {
        rawTime += RawWriteSeconds(raw, bytes);
        const auto start = Clock::now();
        if (rooms::SaveRooms(saved, list) != MapRooms)
            std::abort();
        const double seconds = SecondsSince(start);
        save += seconds;
        state.SetIterationTime(seconds);
    }
    if (ReadAll(saved) != bytes)
        std::abort();
    state.counters["raw_write_ms"] = rawTime * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = save / rawTime;
}
BENCHMARK(BM_SaveRooms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Deleting the middle room of a map of a million rooms, against the middle room
// of half as many: a linear walk and renumbering take twice as long.
void BM_DeleteRoom(benchmark::State& state)
{
    rooms::RoomList large;
    rooms::RoomList half;
    FillMap(large, MapRooms);
    FillMap(half, MapRooms / 2);
    double largeTime = 0;
    double halfTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        rooms::DeleteRoom(large, MapRooms / 2);
        const double seconds = SecondsSince(start);
        largeTime += seconds;
        start = Clock::now();
        rooms::DeleteRoom(half, MapRooms / 4);
        halfTime += SecondsSince(start);
        state.SetIterationTime(seconds);
        rooms::AddRoom(large);
        rooms::AddRoom(half);
    }
    state.counters["half_map_ms"] = halfTime * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = largeTime / halfTime;
}
BENCHMARK(BM_DeleteRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The growth of the resident set while a map loads, against the file's size.
// Free memory is first given back, so that the load cannot hide in pages
// that are already resident.
void BM_LoadedMapMemory(benchmark::State& state)
{
    const CorridorFile& file = CorridorFile::Get();
    double ratio = 0;
    double growth = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        const std::uint64_t before = bench::ResidentBytes();
        auto list = std::make_unique<rooms::RoomList>();
        if (rooms::LoadRooms(file.Name(), *list, rooms::RoomReader::Game) != MapRooms)
            std::abort();
        const std::uint64_t after = bench::ResidentBytes();
        growth = static_cast<double>(after - before);
        ratio = growth / static_cast<double>(file.Size());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["file_mb"] = static_cast<double>(file.Size()) / 1e6;
    state.counters["rss_growth_mb"] = growth / 1e6;
    state.counters["ratio"] = ratio;
}
BENCHMARK(BM_LoadedMapMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// Releasing a loaded map of a million rooms, as a later load or the end of a
// program does; goal: a few milliseconds.
void BM_ReleaseRooms(benchmark::State& state)
{
    const CorridorFile& file = CorridorFile::Get();
    std::vector<double> release;
    for (auto _ : state) {
        auto list = std::make_unique<rooms::RoomList>();
        if (rooms::LoadRooms(file.Name(), *list, rooms::RoomReader::Game) != MapRooms)
            std::abort();
        const auto start = Clock::now();
        list.reset();
        const double seconds = SecondsSince(start);
        release.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["median_release_ms"] = bench::Median(release) * 1000;
}
BENCHMARK(BM_ReleaseRooms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
