// Hints on a map of a million rooms (a grid of 1000 x 1000), against a move in
// the same game and run: the first hint finds the ways out of every room once,
// each later one reads its own way. The player stands in the middle, so a move
// finds its room halfway along the list, as moves there do.
#include "game/core/game.h"
#include "tests/bench/editor/big_maps.h"
#include "tests/support/recording_host.h"
#include "tests/support/room_list.h"
#include "tests/support/standard_keywords.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Side = 1000;
constexpr int Moves = 20;

template <typename Step>
double SecondsOf(Step step)
{
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void HintAgainstAMove(benchmark::State& state)
{
    const std::vector<test_support::RoomSpec> grid = editor::fixtures::GridMap(Side);
    double move = 0;
    double firstHint = 0;
    double laterHint = 0;
    for (auto _ : state) {
        test_support::RecordingHost host;
        game::Game game(host, game::GameSources{.MapPath = "grid", .Map = test_support::RoomListOf(grid), .Keywords = game::StandardKeywords()});
        game.StartInRoom(Side * Side / 2 + Side / 2);
        move = SecondsOf([&] {
                   for (int i = 0; i < Moves; ++i)
                       game.EnterCommand(i % 2 == 0 ? "go east" : "go west");
               }) / Moves;
        firstHint = SecondsOf([&] { game.Hint(); });
        // The second and third grades, then again after a move: which way, the whole way, how far.
        laterHint = SecondsOf([&] {
                        game.Hint();
                        game.Hint();
                        game.EnterCommand("look");
                    });
        laterHint -= SecondsOf([&] { game.EnterCommand("look"); });
        laterHint /= 2;
        benchmark::DoNotOptimize(game.Log().GetLogText().size());
    }
    state.counters["move_ms"] = move * 1e3;
    state.counters["first_hint_ms"] = firstHint * 1e3;
    state.counters["later_hint_ms"] = laterHint * 1e3;
    state.counters["first_hint_to_move"] = firstHint / move;
    state.counters["later_hint_to_move"] = laterHint / move;
}

} // namespace

BENCHMARK(HintAgainstAMove)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
