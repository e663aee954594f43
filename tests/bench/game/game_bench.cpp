// 100,000 commands through the game core: the cost of a command must not grow
// with the length of the status log. "ratio" is the mean cost of the last 1,000
// commands over that of the first 1,000, measured in the same run. With a
// transcript stream as a second viewer, the cost stays flat as well, and
// "with_transcript_to_without" compares the two games played side by side.
// Nor may it grow with the room's number: commands near the end of a corridor of
// a million rooms and near a tenth of it, against commands near its start.
#include "game/core/game.h"
#include "game/core/transcript_stream.h"
#include "game/core/transcript_text.h"
#include "tests/bench/rooms/million_room_map.h"
#include "tests/support/map_bytes.h"
#include "tests/support/recording_host.h"
#include "tests/support/standard_keywords.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Two rooms joined east and west, and an exit room that the commands never reach.
const std::vector<test_support::RoomSpec> Rooms = {
    {.Description = "A hall with a long description of its walls and floor.", .East = 2},
    {.Description = "A cellar, dark and damp.\r\nWater drips.", .West = 1},
    {.Description = "The exit."},
};

constexpr int Commands = 100'000;
constexpr int Block = 1'000;

// The command typed as the i-th of a block: looking, walking, help and nonsense in turn.
const std::string& NthCommand(int block, int i)
{
    static const std::array<std::string, 6> mix = {"look", "go east", "help", "xyzzy plugh", "go west", "go north"};
    return mix[static_cast<std::size_t>(block * Block + i) % mix.size()];
}

// Seconds that the game takes for the commands of one block.
double PlayBlock(game::Game& game, int block)
{
    const auto start = Clock::now();
    for (int i = 0; i < Block; ++i)
        game.EnterCommand(NthCommand(block, i));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The times of a game's first block of commands and of its last.
struct FirstAndLast {
    void Add(int block, double seconds)
    {
        if (block == 0)
            First = seconds;
        Last = seconds;
    }
    double Ratio() const { return Last / First; }

    double First = 0;
    double Last = 0;
};

// The map and the standard keywords in a folder of their own.
struct GameFolder {
    GameFolder()
    {
        folder.Write("Sobe", test_support::MapFileBytes(Rooms));
        folder.Write("Controls.txt", test_support::StandardKeywords);
    }
    std::string Map() const { return folder.File("Sobe"); }
    std::string Controls() const { return folder.File("Controls.txt"); }

    test_support::TempFolder folder;
};

void CommandCostStaysFlat(benchmark::State& state)
{
    const GameFolder folder;

    FirstAndLast blocks;
    std::size_t logBytes = 0;
    for (auto _ : state) {
        test_support::RecordingHost host;
        game::Game game(host, folder.Map(), folder.Controls());
        game.Start();
        for (int block = 0; block < Commands / Block; ++block)
            blocks.Add(block, PlayBlock(game, block));
        logBytes = game.Log().GetLogText().size();
        benchmark::DoNotOptimize(logBytes);
    }
    state.counters["first_us_per_command"] = blocks.First / Block * 1e6;
    state.counters["last_us_per_command"] = blocks.Last / Block * 1e6;
    state.counters["ratio"] = blocks.Ratio();
    state.counters["log_MB"] = static_cast<double>(logBytes) / 1e6;
}

} // namespace

// Plays the two games in turns, a block of commands each, so that both meet the
// same state of the machine.
void TranscriptViewerCostStaysFlat(benchmark::State& state)
{
    const GameFolder folder;

    double plainSeconds = 0;
    double withSeconds = 0;
    FirstAndLast withBlocks;
    std::size_t written = 0;
    for (auto _ : state) {
        test_support::RecordingHost host;
        game::Game plain(host, folder.Map(), folder.Controls());
        game::Game with(host, folder.Map(), folder.Controls());
        written = 0;
        game::TranscriptStream transcript = game::TextTranscriptStream([&](std::string_view bytes) { written += bytes.size(); });
        with.Log().AddViewer(&transcript);
        plain.Start();
        with.Start();
        for (int block = 0; block < Commands / Block; ++block) {
            for (game::Game* game : {&plain, &with}) {
                const double seconds = PlayBlock(*game, block);
                (game == &plain ? plainSeconds : withSeconds) += seconds;
                if (game == &with)
                    withBlocks.Add(block, seconds);
            }
        }
        benchmark::DoNotOptimize(written);
    }
    state.counters["ratio"] = withBlocks.Ratio();
    state.counters["with_transcript_to_without"] = withSeconds / plainSeconds;
    state.counters["transcript_MB"] = static_cast<double>(written) / 1e6;
}

// Each game walks to and fro between two rooms of the corridor (room k leads
// north to k - 1 and south to k + 1), the games in turns, a block each.
void CommandCostFarInTheMap(benchmark::State& state)
{
    const bench::CorridorFile& corridor = bench::CorridorFile::Get();
    test_support::TempFolder folder;
    folder.Write("Controls.txt", test_support::StandardKeywords);
    const std::array<std::int64_t, 3> starts = {2, bench::TenthOfMapRooms - 2, bench::MapRooms - 2};
    std::array<double, 3> seconds{};
    for (auto _ : state) {
        test_support::RecordingHost host;
        std::vector<std::unique_ptr<game::Game>> games;
        for (const std::int64_t start : starts) {
            games.push_back(std::make_unique<game::Game>(host, corridor.Name(), folder.File("Controls.txt")));
            games.back()->StartInRoom(start);
        }
        for (int block = 0; block < Commands / Block; ++block) {
            for (std::size_t g = 0; g < games.size(); ++g) {
                const auto start = Clock::now();
                for (int i = 0; i < Block; ++i)
                    games[g]->EnterCommand(i % 2 == 0 ? "go south" : "go north");
                seconds[g] += std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        for (std::size_t g = 0; g < games.size(); ++g)
            if (games[g]->Rooms().CurrentRoom->Id != starts[g])
                std::abort();
    }
    const double commands = static_cast<double>(state.iterations()) * Commands;
    state.counters["near_room_1_us"] = seconds[0] / commands * 1e6;
    state.counters["near_room_100k_us"] = seconds[1] / commands * 1e6;
    state.counters["near_room_1M_us"] = seconds[2] / commands * 1e6;
    state.counters["ratio"] = seconds[2] / seconds[0];
    state.counters["exponent_100k_to_1M"] = bench::GrowthExponent(seconds[1], seconds[2], 10);
}

BENCHMARK(CommandCostStaysFlat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TranscriptViewerCostStaysFlat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CommandCostFarInTheMap)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
