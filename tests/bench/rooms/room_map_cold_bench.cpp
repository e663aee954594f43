// Loading a map as the programs meet it: in a fresh process, whose heap has no
// pages yet. Every measurement runs in a child of its own (this program started
// again), interleaved, and the medians are compared:
//  - LoadRooms against the floor (map_floor.h: the file read into one buffer and
//    parsed into arrays), and against read(2) of the same file into a buffer
//    whose pages are already there (reused) and into a freshly allocated one;
//  - the peak memory of that load against the file's size;
//  - the whole terminal player, started on the map and ended at once by the end
//    of its input, against the floor as a program (this one started again, only
//    to read and parse the map) and against cat of the same file; its peak
//    memory against the file's size (goals: at most 1.2 times the floor, 1.5
//    times the file); on a million rooms and on a tenth of them, for how each
//    grows ("exponent", 1 for linear).
#include "tests/bench/rooms/map_floor.h"
#include "tests/bench/rooms/million_room_map.h"
#include "tests/bench/run_benchmarks.h"

#include "rooms/room_file.h"
#include "tests/support/child_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>


namespace {

using bench::Clock;
using bench::Median;
using bench::CorridorFile;
using bench::SecondsSince;

constexpr int Runs = 11;
constexpr std::string_view ChildOption = "--child=";

// What one child measured: the seconds of its step and its peak memory growth.
struct ChildFigures {
    double Seconds = 0;
    double PeakGrowthBytes = 0;
};

// The high-water mark of this process's resident set. Not getrusage's, which
// keeps the parent's from before the exec.
std::uint64_t PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stoull(line.substr(6)) * 1024;
    std::abort();
}

// The child's side: one step on the file, its figures printed on stdout.
int RunChild(std::string_view mode, const std::string& fileName)
{
    const std::uint64_t before = bench::ResidentBytes();
    const std::size_t size = std::filesystem::file_size(fileName);
    double seconds = 0;
    if (mode == "load") {
        rooms::RoomList list;
        const auto start = Clock::now();
        if (rooms::LoadRooms(fileName, list, rooms::RoomReader::Game) <= 0)
            return 1;
        seconds = SecondsSince(start);
        benchmark::DoNotOptimize(list.FirstRoom);
    } else if (mode == "floor") {
        bench::FloorMap map;
        const auto start = Clock::now();
        const std::int64_t rooms = bench::FloorRead(fileName.c_str(), map);
        seconds = SecondsSince(start);
        bench::FloorFree(map);
        if (rooms <= 0)
            return 1;
    } else if (mode == "read-reused") {
        std::vector<char> buffer(size, 1);
        seconds = bench::RawReadSeconds(fileName, buffer.data(), size);
    } else if (mode == "read-fresh") {
        const auto start = Clock::now();
        std::unique_ptr<char[]> buffer(new char[size]);
        bench::RawReadSeconds(fileName, buffer.get(), size);
        seconds = SecondsSince(start);
    } else {
        return 2;
    }
    std::printf("%.9f %.0f\n", seconds, static_cast<double>(PeakResidentBytes() - before));
    return 0;
}

// Starts program with arguments, stdin from /dev/null, stdout to output (a
// descriptor) and the working folder folder; returns the seconds until it ended.
double Spawn(const std::vector<std::string>& arguments, int output, const std::string& folder = ".")
{
    const auto start = Clock::now();
    const int status = test_support::RunChild(
        {.Arguments = arguments, .Folder = folder, .In = {"/dev/null"}, .Out = {.Descriptor = output}});
    const double seconds = SecondsSince(start);
    if (status != 0)
        std::abort();
    return seconds;
}

ChildFigures MeasureInChild(const std::string& mode, const CorridorFile& file = CorridorFile::Get())
{
    char name[] = "/tmp/quorrin-bench-child-XXXXXX";
    const int output = ::mkstemp(name);
    ::unlink(name);
    Spawn({"/proc/self/exe", std::string(ChildOption) + mode, file.Name()}, output);
    char text[128] = {};
    ::pread(output, text, sizeof text - 1, 0);
    ::close(output);
    ChildFigures figures;
    if (std::sscanf(text, "%lf %lf", &figures.Seconds, &figures.PeakGrowthBytes) != 2)
        std::abort();
    return figures;
}

void BM_ColdLoad(benchmark::State& state)
{
    const CorridorFile& file = CorridorFile::Get();
    const CorridorFile& tenth = CorridorFile::Get(bench::TenthOfMapRooms);
    std::vector<double> load, tenthLoad, floor, reused, fresh, peak;
    for (auto _ : state) {
        for (int run = 0; run < Runs; ++run) {
            const ChildFigures loaded = MeasureInChild("load");
            load.push_back(loaded.Seconds);
            peak.push_back(loaded.PeakGrowthBytes);
            tenthLoad.push_back(MeasureInChild("load", tenth).Seconds);
            floor.push_back(MeasureInChild("floor").Seconds);
            reused.push_back(MeasureInChild("read-reused").Seconds);
            fresh.push_back(MeasureInChild("read-fresh").Seconds);
        }
        state.SetIterationTime(Median(load));
    }
    state.counters["load_ms"] = Median(load) * 1000;
    state.counters["floor_ms"] = Median(floor) * 1000;
    state.counters["read_reused_ms"] = Median(reused) * 1000;
    state.counters["read_fresh_ms"] = Median(fresh) * 1000;
    state.counters["ratio_to_floor"] = Median(load) / Median(floor);
    state.counters["ratio_to_reused"] = Median(load) / Median(reused);
    state.counters["ratio_to_fresh"] = Median(load) / Median(fresh);
    state.counters["exponent"] = bench::GrowthExponent(Median(tenthLoad), Median(load), 10);
    state.counters["peak_memory_ratio"] = Median(peak) / static_cast<double>(file.Size());
}
BENCHMARK(BM_ColdLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The player, the floor as a program and cat on one map: their medians, and the player's largest peak.
struct ProgramTimes {
    double Player = 0;
    double Floor = 0;
    double Cat = 0;
    std::uint64_t PlayerPeak = 0;
};

ProgramTimes StartAndEnd(const CorridorFile& file)
{
    std::vector<double> player, floor, cat;
    ProgramTimes times;
    for (int run = 0; run < Runs; ++run) {
        const test_support::ChildUse played = test_support::MeasureChild(
            {.Arguments = {QUORRIN_TTY, file.Name()}, .Folder = file.Folder(), .In = {"/dev/null"}, .Out = {"/dev/null"}});
        const test_support::ChildUse floored = test_support::MeasureChild(
            {.Arguments = {"/proc/self/exe", std::string(ChildOption) + "floor", file.Name()}, .Out = {"/dev/null"}});
        const test_support::ChildUse catted
            = test_support::MeasureChild({.Arguments = {"/bin/cat", file.Name()}, .Out = {"/dev/null"}});
        if (played.Status != 0 || floored.Status != 0 || catted.Status != 0)
            std::abort();
        player.push_back(played.Seconds);
        floor.push_back(floored.Seconds);
        cat.push_back(catted.Seconds);
        times.PlayerPeak = std::max(times.PlayerPeak, played.PeakBytes);
    }
    times.Player = Median(player);
    times.Floor = Median(floor);
    times.Cat = Median(cat);
    return times;
}

void BM_TerminalPlayerStartAndEnd(benchmark::State& state)
{
    const CorridorFile& file = CorridorFile::Get();
    const CorridorFile& tenth = CorridorFile::Get(bench::TenthOfMapRooms);
    for (const CorridorFile* map : {&file, &tenth})
        std::ofstream(map->Folder() + "/Controls.txt", std::ios::binary)
            << "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n";
    ProgramTimes whole, small;
    for (auto _ : state) {
        small = StartAndEnd(tenth);
        whole = StartAndEnd(file);
        state.SetIterationTime(whole.Player);
    }
    state.counters["player_ms"] = whole.Player * 1000;
    state.counters["floor_ms"] = whole.Floor * 1000;
    state.counters["cat_ms"] = whole.Cat * 1000;
    state.counters["ratio"] = whole.Player / whole.Floor;
    state.counters["ratio_to_cat"] = whole.Player / whole.Cat;
    state.counters["exponent"] = bench::GrowthExponent(small.Player, whole.Player, 10);
    state.counters["floor_exponent"] = bench::GrowthExponent(small.Floor, whole.Floor, 10);
    state.counters["peak_to_file"] = static_cast<double>(whole.PlayerPeak) / static_cast<double>(file.Size());
}
BENCHMARK(BM_TerminalPlayerStartAndEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]).starts_with(ChildOption))
        return RunChild(std::string_view(argv[1]).substr(ChildOption.size()), argv[2]);
    return bench::RunBenchmarks(argc, argv);
}
