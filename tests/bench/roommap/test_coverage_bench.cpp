// roommap test with and without --coverage, side by side in one run: the
// million-room corridor and a walkthrough of 1,000 steps down it (goal: the
// coverage at most 1.5x the test without it). What the coverage prints, every
// room and exit left out, goes to a stream that throws it away, as a terminal
// nobody reads would.
#include "game/core/controls.h"
#include "game/core/game.h"
#include "game/core/transcript_stream.h"
#include "game/core/transcript_text.h"
#include "tests/bench/rooms/million_room_map.h"
#include "tests/bench/run_benchmarks.h"
#include "tests/support/recording_host.h"
#include "tools/roommap/verbs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

namespace {

using bench::Clock;
using bench::SecondsSince;

constexpr int WalkSteps = 1'000;

class Discard final : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// The terminal player's transcript of a walk down the corridor, beside its map.
std::string WalkDownTheCorridor(const bench::CorridorFile& map)
{
    const std::string name = (std::filesystem::path(map.Folder()) / "walk.txt").string();
    test_support::RecordingHost host;
    std::ofstream file(name, std::ios::binary);
    game::TranscriptStream stream = game::TextTranscriptStream([&](std::string_view bytes) { file << bytes; });
    game::Game game(host, game::GameSources{.MapPath = map.Name(), .Keywords = game::StandardKeywords()});
    game.Log().AddViewer(&stream);
    game.Start();
    for (int step = 0; step < WalkSteps; ++step)
        game.EnterCommand("go south");
    stream.Flush();
    game.Log().RemoveViewer(&stream);
    if (!file.flush())
        std::abort();
    return name;
}

void BM_TestWithCoverageAgainstWithout(benchmark::State& state)
{
    const bench::CorridorFile& map = bench::CorridorFile::Get();
    const std::string walk = WalkDownTheCorridor(map);
    Discard discard;
    std::ostream nowhere(&discard);
    double without = 0;
    double with = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (roommap::Test(map.Name(), {walk}, {}, nowhere, nowhere) != 0)
            std::abort();
        without += SecondsSince(start);
        start = Clock::now();
        if (roommap::Test(map.Name(), {walk}, {.ControlsFile = {}, .Coverage = true, .Json = false, .FailUnder = {}}, nowhere, nowhere) != 0)
            std::abort();
        const double seconds = SecondsSince(start);
        with += seconds;
        state.SetIterationTime(seconds);
    }
    const auto perRun = [&](double seconds) { return seconds * 1000 / static_cast<double>(state.iterations()); };
    state.counters["test_ms"] = perRun(without);
    state.counters["coverage_ms"] = perRun(with);
    state.counters["coverage_to_test"] = with / without;
}
BENCHMARK(BM_TestWithCoverageAgainstWithout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks(argc, argv);
}
