// Hints on a map of a million rooms (a grid of 1000 x 1000), against a move in
// the same game and run: the first hint finds the ways out of every room once;
// after it, the first hint in a room (how far) and the second (which way) read
// what was found, and the third (the whole way) costs the length of that way.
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
constexpr int Rounds = 200;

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
    double howFar = 0;
    double whichWay = 0;
    double wholeWay = 0;
    for (auto _ : state) {
        test_support::RecordingHost host;
        game::Game game(host, game::GameSources{.MapPath = "grid", .Map = test_support::RoomListOf(grid),
                                                .Keywords = game::StandardKeywords()});
        game.StartInRoom(Side * Side / 2 + Side / 2);
        firstHint = SecondsOf([&] { game.Hint(); });
        move = howFar = whichWay = wholeWay = 0;
        // Each move starts the hints of a room again; a move there and back keeps the player in the middle.
        for (int round = 0; round < Rounds; ++round) {
            move += SecondsOf([&] { game.EnterCommand(round % 2 == 0 ? "go east" : "go west"); });
            howFar += SecondsOf([&] { game.Hint(); });
            whichWay += SecondsOf([&] { game.Hint(); });
            wholeWay += SecondsOf([&] { game.Hint(); });
        }
        benchmark::DoNotOptimize(game.Log().GetLogText().size());
    }
    state.counters["move_us"] = move / Rounds * 1e6;
    state.counters["first_hint_ms"] = firstHint * 1e3;
    state.counters["first_hint_to_move"] = firstHint / (move / Rounds);
    state.counters["how_far_to_move"] = howFar / move;
    state.counters["which_way_to_move"] = whichWay / move;
    state.counters["whole_way_to_move"] = wholeWay / move;
}

} // namespace

BENCHMARK(HintAgainstAMove)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
