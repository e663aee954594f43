// Loading a map of a million rooms as the programs meet it: in a fresh process,
// whose heap has no pages yet. Every measurement runs in a child of its own
// (this program started again), interleaved, and the medians are compared:
//  - LoadRooms against read(2) of the same file into a buffer whose pages are
//    already there (reused) and into a freshly allocated one;
//  - the peak memory of that load against the file's size;
//  - the whole terminal player, started on the map and ended at once by the end
//    of its input, against cat of the same file.
#include "tests/bench/rooms/million_room_map.h"
#include "tests/bench/run_benchmarks.h"

#include "rooms/room_file.h"
#include "tests/support/child_process.h"

#include <benchmark/benchmark.h>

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
using bench::MillionRoomFile;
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
        if (rooms::LoadRooms(fileName, list, rooms::RoomReader::Game) != bench::MapRooms)
            return 1;
        seconds = SecondsSince(start);
        benchmark::DoNotOptimize(list.FirstRoom);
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

ChildFigures MeasureInChild(const std::string& mode)
{
    char name[] = "/tmp/quorrin-bench-child-XXXXXX";
    const int output = ::mkstemp(name);
    ::unlink(name);
    Spawn({"/proc/self/exe", std::string(ChildOption) + mode, MillionRoomFile::Get().Name()}, output);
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
    const MillionRoomFile& file = MillionRoomFile::Get();
    std::vector<double> load, reused, fresh, peak;
    for (auto _ : state) {
        for (int run = 0; run < Runs; ++run) {
            const ChildFigures loaded = MeasureInChild("load");
            load.push_back(loaded.Seconds);
            peak.push_back(loaded.PeakGrowthBytes);
            reused.push_back(MeasureInChild("read-reused").Seconds);
            fresh.push_back(MeasureInChild("read-fresh").Seconds);
        }
        state.SetIterationTime(Median(load));
    }
    state.counters["load_ms"] = Median(load) * 1000;
    state.counters["read_reused_ms"] = Median(reused) * 1000;
    state.counters["read_fresh_ms"] = Median(fresh) * 1000;
    state.counters["ratio_to_reused"] = Median(load) / Median(reused);
    state.counters["ratio_to_fresh"] = Median(load) / Median(fresh);
    state.counters["peak_memory_ratio"] = Median(peak) / static_cast<double>(file.Size());
}
BENCHMARK(BM_ColdLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TerminalPlayerStartAndEnd(benchmark::State& state)
{
    const MillionRoomFile& file = MillionRoomFile::Get();
    std::ofstream(file.Folder() + "/Controls.txt", std::ios::binary)
        << "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n";
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::vector<double> player, cat;
    for (auto _ : state) {
        for (int run = 0; run < Runs; ++run) {
            player.push_back(Spawn({QUORRIN_TTY, file.Name()}, devNull, file.Folder()));
            cat.push_back(Spawn({"/bin/cat", file.Name()}, devNull));
        }
        state.SetIterationTime(Median(player));
    }
    ::close(devNull);
    state.counters["player_ms"] = Median(player) * 1000;
    state.counters["cat_ms"] = Median(cat) * 1000;
    state.counters["ratio"] = Median(player) / Median(cat);
}
BENCHMARK(BM_TerminalPlayerStartAndEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]).starts_with(ChildOption))
        return RunChild(std::string_view(argv[1]).substr(ChildOption.size()), argv[2]);
    return bench::RunBenchmarks(argc, argv);
}
