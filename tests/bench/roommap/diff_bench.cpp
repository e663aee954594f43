// roommap diff of two maps of a million rooms that differ by a few edits (rooms
// deleted, descriptions and exits changed, rooms appended), against roommap dump
// of both maps in the same run (goal: within a few times the dumps, so seconds,
// never minutes): on the corridor every benchmark uses, whose descriptions
// repeat every 26 rooms, on a maze of descriptions of their own and exits
// anywhere, and on that maze with two hundred rooms deleted in one place.
#include "rooms/room_editing.h"
#include "rooms/room_file.h"
#include "tests/bench/rooms/million_room_map.h"
#include "tests/bench/run_benchmarks.h"
#include "tests/support/temp_folder.h"
#include "tools/roommap/verbs.h"
#include "tools/roommap/version_control.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace {

using bench::Clock;
using bench::MapRooms;
using bench::SecondsSince;

// Five edits of each kind, spread over the map.
void EditAFew(rooms::RoomList& list)
{
    for (std::int64_t k = 1; k <= 5; ++k) {
        rooms::DeleteRoom(list, k * 150'000);
        rooms::FindRoom(list, k * 170'000)->Room.Description = "A room described anew, " + std::to_string(k);
        rooms::FindRoom(list, k * 190'000 + 7)->Room.East = k * 1000;
        rooms::AddRoom(list);
        list.LastRoom->Room.Description = "A room appended, " + std::to_string(k);
        list.LastRoom->Room.North = k * 100'000;
    }
}

// Two hundred rooms deleted in one place, more than a band of a million rows can be wide.
void DeleteABlock(rooms::RoomList& list)
{
    for (int k = 0; k < 200; ++k)
        rooms::DeleteRoom(list, 500'000);
}

// A map and the same map after edits, saved in a folder of their own.
class EditedPair {
public:
    template <typename Fill, typename Edit>
    EditedPair(Fill fill, Edit edit)
    {
        rooms::RoomList list;
        fill(list);
        Save("old", list);
        edit(list);
        Save("new", list);
    }
    std::string File(const std::string& name) const { return folder_.File(name); }

private:
    void Save(const std::string& name, const rooms::RoomList& list) const
    {
        if (rooms::SaveRooms(File(name), list) != list.RoomCount)
            std::abort();
    }

    test_support::TempFolder folder_;
};

const EditedPair& Corridor()
{
    static const EditedPair pair([](rooms::RoomList& list) { bench::FillMap(list, MapRooms); }, EditAFew);
    return pair;
}

void FillMaze(rooms::RoomList& list)
{
    std::mt19937_64 random(35);
    std::uniform_int_distribution<std::int64_t> exit(0, MapRooms);
    for (std::int64_t k = 1; k <= MapRooms; ++k) {
        rooms::AddRoom(list);
        rooms::Tsoba& room = list.LastRoom->Room;
        room.Description = "Room " + std::to_string(k) + " of the maze, in its own words.";
        room.North = exit(random);
        room.West = exit(random);
        room.South = exit(random);
        room.East = exit(random);
    }
}

const EditedPair& Maze()
{
    static const EditedPair pair(FillMaze, EditAFew);
    return pair;
}

const EditedPair& MazeWithoutABlock()
{
    static const EditedPair pair(FillMaze, DeleteABlock);
    return pair;
}

void DiffAgainstDumps(benchmark::State& state, const EditedPair& pair)
{
    // Printed in full, to where nothing reads it.
    std::ofstream nowhere("/dev/null");
    double dumps = 0;
    double diff = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (roommap::Dump(pair.File("old"), nowhere, nowhere) != 0 || roommap::Dump(pair.File("new"), nowhere, nowhere) != 0)
            std::abort();
        dumps += SecondsSince(start);
        start = Clock::now();
        if (roommap::Diff(pair.File("old"), pair.File("new"), false, nowhere, nowhere) != 1)
            std::abort();
        const double seconds = SecondsSince(start);
        diff += seconds;
        state.SetIterationTime(seconds);
    }
    const auto perRun = [&](double seconds) { return seconds * 1000 / static_cast<double>(state.iterations()); };
    state.counters["dumps_ms"] = perRun(dumps);
    state.counters["diff_ms"] = perRun(diff);
    state.counters["ratio"] = diff / dumps;
}

void BM_DiffOfTheCorridorAgainstDumps(benchmark::State& state)
{
    DiffAgainstDumps(state, Corridor());
}
BENCHMARK(BM_DiffOfTheCorridorAgainstDumps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DiffOfTheMazeAgainstDumps(benchmark::State& state)
{
    DiffAgainstDumps(state, Maze());
}
BENCHMARK(BM_DiffOfTheMazeAgainstDumps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DiffOfABlockDeletedAgainstDumps(benchmark::State& state)
{
    DiffAgainstDumps(state, MazeWithoutABlock());
}
BENCHMARK(BM_DiffOfABlockDeletedAgainstDumps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks(argc, argv);
}
