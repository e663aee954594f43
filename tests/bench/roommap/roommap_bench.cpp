// roommap on a map of a million rooms with 40-byte descriptions, each figure
// against its baseline in the same run:
//  - solve and check against loading the same map alone, side by side (goal:
//    solve within 3x check);
//  - check against loading the same map alone (goal: at most 2x): in this
//    process, with its parts (the load, the lint and the release of the loaded
//    list), and each in a fresh child process, medians of 7 runs;
//  - build against the floor's build of the same JSON (map_floor.h), each writing
//    its map and syncing it (goal: at most 3x; "exponent" from a tenth of the
//    rooms, at most 1.15);
//  - the peak memory of each verb, run as the real program in a child process,
//    against the larger of its input and output files (goal: at most 3x), on
//    the million rooms and on one room with a description of 100 MB;
//  - the peak memory of draw writing the SVG, on one-way and grid maps of
//    100,000 and 1,000,000 rooms, against the picture's own data (what the
//    picture of the map holds, measured in this process), and against the same
//    draw refused for a .gif name once the picture is made (goal: at most 2x).
#include "mapcheck/map_lint.h"
#include "mapcheck/map_reading.h"
#include "mappicture/map_picture.h"
#include "rooms/room_editing.h"
#include "rooms/room_file.h"
#include "tools/roommap/map_json.h"
#include "tools/roommap/verbs.h"
#include "tests/bench/editor/big_maps.h"
#include "tests/bench/rooms/map_floor.h"
#include "tests/bench/rooms/million_room_map.h"
#include "tests/bench/run_benchmarks.h"
#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/room_list.h"
#include "tests/support/room_spec.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::MapRooms;
using bench::Median;
using bench::SecondsSince;

// A map and its JSON, written once in a folder of their own: the million rooms,
// or one room whose description is a hundred megabytes.
class MapFiles {
public:
    static MapFiles& MillionRooms()
    {
        // A corridor, each room leading north and south to its neighbours: a sound
        // map, so that check has nothing to report and only its own work is measured.
        static MapFiles files([](rooms::RoomList& list) { bench::FillMap(list, MapRooms); });
        return files;
    }
    static MapFiles& TenthOfTheRooms()
    {
        static MapFiles files([](rooms::RoomList& list) { bench::FillMap(list, bench::TenthOfMapRooms); });
        return files;
    }
    static MapFiles& OneHugeRoom()
    {
        static MapFiles files([](rooms::RoomList& list) {
            rooms::AddRoom(list);
            list.LastRoom->Room.Description = std::string(100'000'000, 'd');
        });
        return files;
    }
    // The map of these rooms, in a folder of its own until it is destroyed.
    static std::unique_ptr<MapFiles> Of(const std::vector<test_support::RoomSpec>& rooms)
    {
        return std::unique_ptr<MapFiles>(
            new MapFiles([&](rooms::RoomList& list) { list = test_support::RoomListOf(rooms); }));
    }
    ~MapFiles() { std::filesystem::remove_all(folder_); }

    std::string File(const std::string& name) const { return (folder_ / name).string(); }
    std::uint64_t Size(const std::string& name) const { return std::filesystem::file_size(File(name)); }

private:
    template <typename Fill>
    explicit MapFiles(Fill fill)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorrin-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern;
        rooms::RoomList list;
        fill(list);
        if (rooms::SaveRooms(File("Sobe"), list) != list.RoomCount)
            std::abort();
        rooms::RoomList one;
        bench::FillMap(one, 1);
        if (rooms::SaveRooms(File("one"), one) != 1)
            std::abort();
        std::ofstream json(File("maze.json"), std::ios::binary);
        roommap::WriteMapJson(json, list, list.RoomCount);
        if (!json.flush())
            std::abort();
    }
    std::filesystem::path folder_;
};

constexpr int BuildRuns = 5;

// A stream that throws its bytes away, as a terminal nobody reads would.
class Discard final : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

void BM_CheckAgainstLoad(benchmark::State& state)
{
    const MapFiles& files = MapFiles::MillionRooms();
    const std::string map = files.File("Sobe");
    Discard discard;
    std::ostream nowhere(&discard);
    double load = 0;
    double lint = 0;
    double release = 0;
    double check = 0;
    for (auto _ : state) {
        {
            auto start = Clock::now();
            auto loaded = std::make_unique<mapcheck::LoadedMap>(mapcheck::LoadMap(map));
            load += SecondsSince(start);
            start = Clock::now();
            std::size_t findings = 0;
            // A sound map has nothing to report but the summary of its walks.
            mapcheck::CheckMap(*loaded, [&](const mapcheck::Finding& finding) {
                findings += finding.Level == mapcheck::Finding::Severity::Summary ? 0 : 1;
            });
            lint += SecondsSince(start);
            if (findings != 0)
                std::abort();
            start = Clock::now();
            loaded.reset();
            release += SecondsSince(start);
        }
        const auto start = Clock::now();
        if (roommap::Check(map, nowhere) != 0)
            std::abort();
        const double seconds = SecondsSince(start);
        check += seconds;
        state.SetIterationTime(seconds);
    }
    const auto perRun = [&](double seconds) { return seconds * 1000 / static_cast<double>(state.iterations()); };
    state.counters["load_ms"] = perRun(load);
    state.counters["lint_ms"] = perRun(lint);
    state.counters["release_ms"] = perRun(release);
    state.counters["ratio"] = check / load;
}
BENCHMARK(BM_CheckAgainstLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The corridor's walk is a million steps: solve prints all of them.
void BM_SolveAndCheckAgainstLoad(benchmark::State& state)
{
    const MapFiles& files = MapFiles::MillionRooms();
    const std::string map = files.File("Sobe");
    Discard discard;
    std::ostream nowhere(&discard);
    double load = 0;
    double check = 0;
    double solve = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (mapcheck::LoadMap(map).Report.Result != MapRooms)
            std::abort();
        load += SecondsSince(start);
        start = Clock::now();
        if (roommap::Check(map, nowhere) != 0)
            std::abort();
        check += SecondsSince(start);
        start = Clock::now();
        if (roommap::Solve(map, std::nullopt, nowhere, nowhere) != 0)
            std::abort();
        const double seconds = SecondsSince(start);
        solve += seconds;
        state.SetIterationTime(seconds);
    }
    const auto perRun = [&](double seconds) { return seconds * 1000 / static_cast<double>(state.iterations()); };
    state.counters["load_ms"] = perRun(load);
    state.counters["check_ms"] = perRun(check);
    state.counters["solve_ms"] = perRun(solve);
    state.counters["check_to_load"] = check / load;
    state.counters["solve_to_load"] = solve / load;
    state.counters["solve_to_check"] = solve / check;
}
BENCHMARK(BM_SolveAndCheckAgainstLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// roommap build of the JSON that dump writes against the floor's build of the
// same JSON (map_floor.h), interleaved, each writing and syncing its map, which
// must be byte for byte the same; on a tenth of the rooms too, for the growth.
void BM_BuildAgainstFloor(benchmark::State& state)
{
    const MapFiles* sizes[] = {&MapFiles::TenthOfTheRooms(), &MapFiles::MillionRooms()};
    std::vector<double> build[2], floor[2];
    const auto seconds = [](const auto& step) {
        const auto start = Clock::now();
        step();
        return SecondsSince(start);
    };
    for (auto _ : state) {
        for (int run = 0; run < BuildRuns; ++run) {
            for (int size = 0; size < 2; ++size) {
                const MapFiles& files = *sizes[size];
                const std::string json = files.File("maze.json");
                build[size].push_back(seconds([&] { roommap::Build(json, files.File("built")); }));
                floor[size].push_back(seconds([&] {
                    if (!bench::FloorBuild(json.c_str(), files.File("floor").c_str()))
                        std::abort();
                }));
            }
        }
        state.SetIterationTime(Median(build[1]));
    }
    for (const MapFiles* files : sizes)
        if (test_support::ReadFile(files->File("built")) != test_support::ReadFile(files->File("floor")))
            std::abort();
    state.counters["build_ms"] = Median(build[1]) * 1000;
    state.counters["floor_ms"] = Median(floor[1]) * 1000;
    state.counters["ratio"] = Median(build[1]) / Median(floor[1]);
    state.counters["ratio_at_100k"] = Median(build[0]) / Median(floor[0]);
    state.counters["exponent"] = bench::GrowthExponent(Median(build[0]), Median(build[1]), 10);
}
BENCHMARK(BM_BuildAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

using ChildRun = test_support::ChildUse;

// A program (arguments[0]) run to its end with standard output thrown away.
ChildRun RunChild(std::vector<std::string> arguments)
{
    return test_support::MeasureChild({.Arguments = std::move(arguments), .Out = {"/dev/null"}});
}

// Starts children from a process forked while this one was still small: a child
// counts the peak of the process it was started from, and the benchmark itself
// holds a million-room map by the time it measures.
class Launcher {
public:
    static Launcher& Get()
    {
        static Launcher launcher;
        return launcher;
    }

    // Aborts when the program ends with another status than expected.
    ChildRun Run(const std::vector<std::string>& arguments, int expected = 0)
    {
        std::string request;
        for (const std::string& argument : arguments)
            request += argument + '\0';
        const std::uint64_t size = request.size();
        ChildRun run;
        if (::write(requests_, &size, sizeof size) != sizeof size
            || ::write(requests_, request.data(), request.size()) != static_cast<ssize_t>(request.size())
            || ::read(replies_, &run, sizeof run) != sizeof run || run.Status != expected)
            std::abort();
        return run;
    }

private:
    Launcher()
    {
        int requests[2];
        int replies[2];
        if (::pipe(requests) != 0 || ::pipe(replies) != 0)
            std::abort();
        if (::fork() == 0) {
            ::close(requests[1]);
            ::close(replies[0]);
            Serve(requests[0], replies[1]);
        }
        ::close(requests[0]);
        ::close(replies[1]);
        requests_ = requests[1];
        replies_ = replies[0];
    }

    [[noreturn]] static void Serve(int requests, int replies)
    {
        for (std::uint64_t size = 0; ::read(requests, &size, sizeof size) == sizeof size;) {
            std::string request(size, '\0');
            if (::read(requests, request.data(), size) != static_cast<ssize_t>(size))
                break;
            std::vector<std::string> arguments;
            for (std::size_t start = 0; start < request.size();) {
                const std::size_t end = request.find('\0', start);
                arguments.push_back(request.substr(start, end - start));
                start = end + 1;
            }
            const ChildRun run = RunChild(arguments);
            if (::write(replies, &run, sizeof run) != sizeof run)
                break;
        }
        ::_exit(0);
    }

    int requests_ = -1;
    int replies_ = -1;
};

// This program, run again as a child that only loads the map, or checks it as
// roommap check does: each in a fresh process, as the tool meets the map.
constexpr const char* LoadOnly = "--load-map-only";
constexpr const char* CheckOnly = "--check-map-only";

std::string ThisProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

void BM_CheckAgainstLoadFreshProcess(benchmark::State& state)
{
    const MapFiles& files = MapFiles::MillionRooms();
    const std::string self = ThisProgram();
    std::vector<double> loads;
    std::vector<double> checks;
    for (auto _ : state) {
        loads.push_back(Launcher::Get().Run({self, LoadOnly, files.File("Sobe")}).Seconds);
        const double seconds = Launcher::Get().Run({self, CheckOnly, files.File("Sobe")}).Seconds;
        checks.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    state.counters["load_ms"] = median(loads) * 1000;
    state.counters["check_ms"] = median(checks) * 1000;
    state.counters["ratio"] = median(checks) / median(loads);
}
BENCHMARK(BM_CheckAgainstLoadFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// Peak memory of one verb against the larger of the files it reads and writes,
// and the program's own start-up memory (roommap --help) for scale.
void PeakMemory(benchmark::State& state, const std::vector<std::string>& arguments, std::uint64_t fileBytes)
{
    std::uint64_t peak = 0;
    std::uint64_t started = 0;
    for (auto _ : state) {
        started = std::max(started, Launcher::Get().Run({ROOMMAP_EXECUTABLE, "--help"}).PeakBytes);
        std::vector<std::string> command{ROOMMAP_EXECUTABLE};
        command.insert(command.end(), arguments.begin(), arguments.end());
        peak = std::max(peak, Launcher::Get().Run(command).PeakBytes);
    }
    state.counters["file_MB"] = static_cast<double>(fileBytes) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["startup_MB"] = static_cast<double>(started) / 1e6;
    state.counters["ratio"] = static_cast<double>(peak) / static_cast<double>(fileBytes);
}

void BM_PeakMemoryBuild(benchmark::State& state)
{
    const MapFiles& files = MapFiles::MillionRooms();
    PeakMemory(state, {"build", files.File("maze.json"), "-o", files.File("built")},
        std::max(files.Size("maze.json"), files.Size("Sobe")));
}
BENCHMARK(BM_PeakMemoryBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeakMemoryCheck(benchmark::State& state)
{
    const MapFiles& files = MapFiles::MillionRooms();
    PeakMemory(state, {"check", files.File("Sobe")}, files.Size("Sobe"));
}
BENCHMARK(BM_PeakMemoryCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeakMemoryDump(benchmark::State& state)
{
    const MapFiles& files = MapFiles::MillionRooms();
    PeakMemory(state, {"dump", files.File("Sobe")}, files.Size("Sobe"));
}
BENCHMARK(BM_PeakMemoryDump)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeakMemoryDot(benchmark::State& state)
{
    const MapFiles& files = MapFiles::MillionRooms();
    PeakMemory(state, {"dot", files.File("Sobe")}, files.Size("Sobe"));
}
BENCHMARK(BM_PeakMemoryDot)->Unit(benchmark::kMillisecond)->Iterations(3);

// One description as large as the rest of the files: no verb may hold it more
// than a few times over.
void BM_PeakMemoryBuildOneHugeRoom(benchmark::State& state)
{
    const MapFiles& files = MapFiles::OneHugeRoom();
    PeakMemory(state, {"build", files.File("maze.json"), "-o", files.File("built")},
        std::max(files.Size("maze.json"), files.Size("Sobe")));
}
BENCHMARK(BM_PeakMemoryBuildOneHugeRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeakMemoryDumpOneHugeRoom(benchmark::State& state)
{
    const MapFiles& files = MapFiles::OneHugeRoom();
    PeakMemory(state, {"dump", files.File("Sobe")}, std::max(files.Size("maze.json"), files.Size("Sobe")));
}
BENCHMARK(BM_PeakMemoryDumpOneHugeRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

// Bytes the heap holds for the program now.
std::uint64_t HeapInUse()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// draw refuses a .gif name, with status 1, once it has made the picture.
constexpr int Refused = 1;

void PeakMemoryDrawSvg(benchmark::State& state, const std::vector<test_support::RoomSpec>& rooms)
{
    const std::unique_ptr<MapFiles> files = MapFiles::Of(rooms);
    std::uint64_t pictureData = 0;
    {
        const mapcheck::LoadedMap map = mapcheck::LoadMap(files->File("Sobe"));
        const std::uint64_t before = HeapInUse();
        const mappicture::MapPicture picture(map.Rooms);
        pictureData = HeapInUse() - before;
    }
    std::uint64_t started = 0, made = 0, svg = 0;
    for (auto _ : state) {
        started = std::max(started, Launcher::Get().Run({ROOMMAP_EXECUTABLE, "draw", files->File("one"), files->File("one.gif")}, Refused).PeakBytes);
        made = std::max(made, Launcher::Get().Run({ROOMMAP_EXECUTABLE, "draw", files->File("Sobe"), files->File("map.gif")}, Refused).PeakBytes);
        svg = std::max(svg, Launcher::Get().Run({ROOMMAP_EXECUTABLE, "draw", files->File("Sobe"), files->File("map.svg")}).PeakBytes);
    }
    const auto megabytes = [](std::uint64_t bytes) { return static_cast<double>(bytes) / 1e6; };
    state.counters["svg_file_MB"] = megabytes(files->Size("map.svg"));
    state.counters["picture_data_MB"] = megabytes(pictureData);
    state.counters["svg_peak_MB"] = megabytes(svg);
    state.counters["picture_made_peak_MB"] = megabytes(made);
    state.counters["startup_MB"] = megabytes(started);
    // The whole process, and what draw holds beyond its start, against the picture's data.
    state.counters["svg_to_picture"] = static_cast<double>(svg) / static_cast<double>(pictureData);
    state.counters["svg_above_start_to_picture"] = static_cast<double>(svg - started) / static_cast<double>(pictureData);
    // What writing the SVG adds to making the picture.
    state.counters["svg_to_made"] = static_cast<double>(svg) / static_cast<double>(made);
}

void BM_PeakMemoryDrawSvgOneWay(benchmark::State& state)
{
    PeakMemoryDrawSvg(state, editor::fixtures::OneWayMap(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PeakMemoryDrawSvgOneWay)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PeakMemoryDrawSvgGrid(benchmark::State& state)
{
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    PeakMemoryDrawSvg(state, editor::fixtures::GridMap(side));
}
BENCHMARK(BM_PeakMemoryDrawSvgGrid)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && argv[1] == std::string(LoadOnly))
        return mapcheck::LoadMap(argv[2]).Report.Result > 0 ? 0 : 1;
    if (argc == 3 && argv[1] == std::string(CheckOnly)) {
        Discard discard;
        std::ostream nowhere(&discard);
        return roommap::Check(argv[2], nowhere);
    }
    Launcher::Get();
    return bench::RunBenchmarks(argc, argv);
}
