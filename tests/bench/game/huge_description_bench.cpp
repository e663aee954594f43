// quorrin-tty showing one room whose description is hundreds of megabytes, each
// run in a fresh process, medians of interleaved runs, against reading the map
// file in a fresh process:
//  - "ratio": the player's time to start, load, show the room and quit (standard
//    output thrown away) over reading the file into one buffer of its size, as
//    the map's floor does (goal: at most 5); "to_streamed_read" over reading it
//    through a small buffer, as cat does;
//  - "peak_to_file": its peak memory over the file's size (goal: at most 2, the
//    map's bytes and the log's one copy of the description), and
//    "peak_above_start_to_file" less what the player takes to start;
//  - "exponent": how the time grows from a tenth of the description to all of
//    it (1 for linear);
// in raw bytes (Arg 0) and as text in a UTF-8 locale (Arg 1).
#include "tests/support/child_process.h"
#include "tests/bench/run_benchmarks.h"
#include "tests/support/file_bytes.h"
#include "tests/support/map_bytes.h"
#include "tests/support/standard_keywords.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint64_t Megabyte = 1'000'000;
constexpr int Runs = 5;
constexpr const char* ReadWhole = "--read-whole";
constexpr const char* ReadStreamed = "--read-streamed";
constexpr const char* WriteHugeRoom = "--write-huge-room";

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Two rooms, the first's description of descriptionBytes leading east to the
// second, the exit: written by a child of this program, so that this one stays
// small for the children it measures.
void WriteMap(const std::string& file, std::uint64_t descriptionBytes)
{
    const std::vector<std::string> writer{"/proc/self/exe", WriteHugeRoom, std::to_string(descriptionBytes), file};
    if (test_support::MeasureChild({.Arguments = writer}).Status != 0)
        std::abort();
}

struct Times {
    double Player = 0;
    double Whole = 0;
    double Streamed = 0;
    std::uint64_t Peak = 0;
};

// Medians of the player on the map and of the two reads of its file, taken in turns.
Times Measure(const test_support::TempFolder& folder, const std::string& map, bool text)
{
    std::vector<std::string> player{QUORRIN_TTY};
    if (!text)
        player.push_back("--raw");
    player.push_back(map);
    const std::string self = "/proc/self/exe";
    std::vector<double> playerRuns, wholeRuns, streamedRuns;
    Times times;
    for (int run = 0; run < Runs; ++run) {
        const test_support::ChildUse shown = test_support::MeasureChild(
            {.Arguments = player, .Folder = folder.File(""), .In = {"quit"}, .Out = {"/dev/null"}, .Set = {"LC_ALL=C.UTF-8"}});
        const test_support::ChildUse whole = test_support::MeasureChild({.Arguments = {self, ReadWhole, map}});
        const test_support::ChildUse streamed = test_support::MeasureChild({.Arguments = {self, ReadStreamed, map}});
        if (shown.Status != 0 || whole.Status != 0 || streamed.Status != 0)
            std::abort();
        playerRuns.push_back(shown.Seconds);
        wholeRuns.push_back(whole.Seconds);
        streamedRuns.push_back(streamed.Seconds);
        times.Peak = std::max(times.Peak, shown.PeakBytes);
    }
    times.Player = Median(playerRuns);
    times.Whole = Median(wholeRuns);
    times.Streamed = Median(streamedRuns);
    return times;
}

void BM_ShowHugeDescription(benchmark::State& state)
{
    const bool text = state.range(0) == 1;
    const test_support::TempFolder folder;
    folder.Write("quit", "quit\n");
    folder.Write("Controls.txt", test_support::StandardKeywords);
    WriteMap(folder.File("tiny"), 1);
    WriteMap(folder.File("tenth"), 30 * Megabyte);
    WriteMap(folder.File("huge"), 300 * Megabyte);
    const double fileBytes = static_cast<double>(300 * Megabyte);
    Times tenth, huge, start;
    for (auto _ : state) {
        start = Measure(folder, folder.File("tiny"), text);
        tenth = Measure(folder, folder.File("tenth"), text);
        huge = Measure(folder, folder.File("huge"), text);
        state.SetIterationTime(huge.Player);
    }
    state.counters["player_s"] = huge.Player;
    state.counters["read_whole_s"] = huge.Whole;
    state.counters["read_streamed_s"] = huge.Streamed;
    state.counters["ratio"] = huge.Player / huge.Whole;
    state.counters["to_streamed_read"] = huge.Player / huge.Streamed;
    state.counters["peak_MB"] = static_cast<double>(huge.Peak) / 1e6;
    state.counters["peak_to_file"] = static_cast<double>(huge.Peak) / fileBytes;
    state.counters["peak_above_start_to_file"] = static_cast<double>(huge.Peak - start.Peak) / fileBytes;
    state.counters["exponent"] = std::log(huge.Player / tenth.Player) / std::log(10.0);
}
BENCHMARK(BM_ShowHugeDescription)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The file's bytes read with read(2), into one buffer of the file's size or
// through a small one again and again; the exit status says whether all came.
int ReadFile(const char* name, bool whole)
{
    const int file = ::open(name, O_RDONLY);
    if (file < 0)
        return 1;
    const off_t size = ::lseek(file, 0, SEEK_END);
    ::lseek(file, 0, SEEK_SET);
    // Left as the system gives it, as a C program's malloc leaves it.
    const std::size_t bufferBytes = whole ? static_cast<std::size_t>(size) : std::size_t{64 << 10};
    const std::unique_ptr<char[]> buffer(new char[bufferBytes]);
    off_t got = 0;
    for (ssize_t moved = 0; got < size; got += moved) {
        char* into = whole ? buffer.get() + got : buffer.get();
        moved = ::read(file, into, whole ? static_cast<std::size_t>(size - got) : bufferBytes);
        if (moved <= 0)
            return 1;
    }
    ::close(file);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && argv[1] == std::string(WriteHugeRoom)) {
        std::string description;
        for (const std::uint64_t bytes = std::stoull(argv[2]); description.size() < bytes;)
            description += "A corridor of dark stone runs on and on. ";
        description.resize(std::stoull(argv[2]));
        test_support::WriteFile(argv[3], test_support::MapFileBytes({{.Description = description, .East = 2}, {"End"}}));
        return 0;
    }
    if (argc == 3 && (argv[1] == std::string(ReadWhole) || argv[1] == std::string(ReadStreamed)))
        return ReadFile(argv[2], argv[1] == std::string(ReadWhole));
    return bench::RunBenchmarks(argc, argv);
}
