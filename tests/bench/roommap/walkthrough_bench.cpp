// roommap test replaying walkthroughs of corridors, each program run whole in a
// fresh process with its output thrown away, medians of interleaved runs:
//  - "whole corridor": a walkthrough that goes from room 1 to the last room,
//    every room visited, against roommap solve of the same map, which prints
//    that walk's commands (goal: at most 3 times; "exponent" from a tenth of a
//    million rooms to a million at most 1.15, as for every linear verb);
//  - "first 1,000 steps": a walkthrough of that many steps on the million rooms
//    against quorrin-tty playing the same commands on the same map (goal: at
//    most 1.5 times), both dominated by reading the map.
#include "game/core/game.h"
#include "game/core/transcript_stream.h"
#include "game/core/transcript_text.h"
#include "tests/bench/rooms/million_room_map.h"
#include "tests/bench/run_benchmarks.h"
#include "tests/support/child_process.h"
#include "tests/support/recording_host.h"
#include "tests/support/standard_keywords.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::CorridorFile;
using bench::Median;

constexpr int Runs = 5;
constexpr std::int64_t ShortWalk = 1'000;

// The corridor's folder with the standard keyword file (for quorrin-tty), a
// walkthrough of steps steps south from room 1 as the terminal's transcript
// writes it, and the same commands as lines of input.
struct CorridorWalk {
    CorridorWalk(const CorridorFile& corridor, std::int64_t steps)
        : Map(corridor.Name()),
          Folder(corridor.Folder()),
          Transcript(Folder + "/walk-" + std::to_string(steps) + ".txt"),
          Commands(Folder + "/commands-" + std::to_string(steps) + ".txt")
    {
        std::ofstream(Folder + "/Controls.txt", std::ios::binary) << test_support::StandardKeywords;
        std::ofstream transcript(Transcript, std::ios::binary);
        std::ofstream commands(Commands, std::ios::binary);
        {
            test_support::RecordingHost host;
            game::TranscriptStream stream = game::TextTranscriptStream([&](std::string_view bytes) { transcript << bytes; });
            game::Game game(host, Map, Folder + "/Controls.txt");
            game.Log().AddViewer(&stream);
            game.Start();
            for (std::int64_t step = 0; step < steps; ++step) {
                game.EnterCommand("go south");
                commands << "go south\n";
            }
            stream.Flush();
            game.Log().RemoveViewer(&stream);
        }
        if (!transcript.flush() || !commands.flush())
            std::abort();
    }

    std::string Map;
    std::string Folder;
    std::string Transcript;
    std::string Commands;
};

double Seconds(const test_support::ChildProgram& program)
{
    const test_support::ChildUse used = test_support::MeasureChild(program);
    if (used.Status != 0)
        std::abort();
    return used.Seconds;
}

double ReplaySeconds(const CorridorWalk& walk)
{
    return Seconds({.Arguments = {ROOMMAP_EXECUTABLE, "test", walk.Map, walk.Transcript}, .Out = {"/dev/null"}});
}

double SolveSeconds(const CorridorWalk& walk)
{
    return Seconds({.Arguments = {ROOMMAP_EXECUTABLE, "solve", walk.Map}, .Out = {"/dev/null"}});
}

double PlayerSeconds(const CorridorWalk& walk)
{
    return Seconds({.Arguments = {QUORRIN_TTY, walk.Map}, .Folder = walk.Folder, .In = {walk.Commands}, .Out = {"/dev/null"}});
}

// Each step run Runs times, interleaved with the others: the medians of their seconds.
std::vector<double> InterleavedMedians(const std::vector<std::function<double()>>& steps)
{
    std::vector<std::vector<double>> seconds(steps.size());
    for (int run = 0; run < Runs; ++run)
        for (std::size_t step = 0; step < steps.size(); ++step)
            seconds[step].push_back(steps[step]());
    std::vector<double> medians;
    for (const std::vector<double>& times : seconds)
        medians.push_back(Median(times));
    return medians;
}

void BM_ReplayOfTheWholeCorridorAgainstSolve(benchmark::State& state)
{
    const CorridorFile& whole = CorridorFile::Get();
    const CorridorFile& tenth = CorridorFile::Get(bench::TenthOfMapRooms);
    const CorridorWalk wholeWalk(whole, whole.Rooms() - 1);
    const CorridorWalk tenthWalk(tenth, tenth.Rooms() - 1);
    double replay = 0, solve = 0, tenthReplay = 0, tenthSolve = 0;
    for (auto _ : state) {
        const std::vector<double> medians = InterleavedMedians({[&] { return ReplaySeconds(tenthWalk); },
            [&] { return SolveSeconds(tenthWalk); }, [&] { return ReplaySeconds(wholeWalk); },
            [&] { return SolveSeconds(wholeWalk); }});
        tenthReplay = medians[0];
        tenthSolve = medians[1];
        replay = medians[2];
        solve = medians[3];
        state.SetIterationTime(replay);
    }
    state.counters["replay_ms"] = replay * 1000;
    state.counters["solve_ms"] = solve * 1000;
    state.counters["ratio"] = replay / solve;
    state.counters["ratio_at_100k"] = tenthReplay / tenthSolve;
    state.counters["exponent"] = bench::GrowthExponent(tenthReplay, replay, 10);
    state.counters["solve_exponent"] = bench::GrowthExponent(tenthSolve, solve, 10);
}
BENCHMARK(BM_ReplayOfTheWholeCorridorAgainstSolve)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ShortReplayAgainstTheTerminalPlayer(benchmark::State& state)
{
    const CorridorWalk walk(CorridorFile::Get(), ShortWalk);
    const CorridorWalk tenthWalk(CorridorFile::Get(bench::TenthOfMapRooms), ShortWalk);
    double replay = 0, player = 0, tenthReplay = 0;
    for (auto _ : state) {
        const std::vector<double> medians = InterleavedMedians({[&] { return ReplaySeconds(tenthWalk); },
            [&] { return ReplaySeconds(walk); }, [&] { return PlayerSeconds(walk); }});
        tenthReplay = medians[0];
        replay = medians[1];
        player = medians[2];
        state.SetIterationTime(replay);
    }
    state.counters["replay_ms"] = replay * 1000;
    state.counters["player_ms"] = player * 1000;
    state.counters["ratio"] = replay / player;
    state.counters["exponent"] = bench::GrowthExponent(tenthReplay, replay, 10);
}
BENCHMARK(BM_ShortReplayAgainstTheTerminalPlayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks(argc, argv);
}
