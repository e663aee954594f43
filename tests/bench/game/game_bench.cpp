// 100,000 commands through the game core: the cost of a command must not grow
// with the length of the status log. "ratio" is the mean cost of the last 1,000
// commands over that of the first 1,000, measured in the same run.
#include "game/core/game.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

class QuietHost final : public game::GameHost {
public:
    bool AskYesNo(const std::string&) override { return false; }
    void EndApplication() override {}
    std::optional<std::string> ChooseFileToOpen() override { return std::nullopt; }
    std::optional<std::string> ChooseFileToSave() override { return std::nullopt; }
    void ReportError(const std::string&) override {}
};

void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <typename T>
void Put(std::string& bytes, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
}

// Two rooms joined east and west, and an exit room that the commands never reach.
std::string MapBytes()
{
    struct Room {
        std::string Description;
        std::int64_t East, West;
    };
    const Room rooms[] = {{"A hall with a long description of its walls and floor.", 2, 0},
                          {"A cellar, dark and damp.\r\nWater drips.", 0, 1},
                          {"The exit.", 0, 0}};
    std::string bytes;
    Put(bytes, std::int64_t{3});
    for (const Room& room : rooms) {
        Put(bytes, static_cast<std::int32_t>(room.Description.size()));
        bytes += room.Description;
        Put(bytes, std::int64_t{0});
        Put(bytes, room.West);
        Put(bytes, std::int64_t{0});
        Put(bytes, room.East);
    }
    return bytes;
}

void CommandCostStaysFlat(benchmark::State& state)
{
    constexpr int Commands = 100'000;
    constexpr int Block = 1'000;
    const std::array<std::string, 6> mix = {"look", "go east", "help", "xyzzy plugh", "go west", "go north"};

    std::string folderName = (std::filesystem::temp_directory_path() / "quorrin-bench-XXXXXX").string();
    if (!::mkdtemp(folderName.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::path folder = folderName;
    WriteFile(folder / "Sobe", MapBytes());
    WriteFile(folder / "Controls.txt", "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n");

    double firstBlock = 0;
    double lastBlock = 0;
    std::size_t logBytes = 0;
    for (auto _ : state) {
        QuietHost host;
        game::Game game(host, (folder / "Sobe").string(), (folder / "Controls.txt").string());
        game.Start();
        for (int block = 0; block < Commands / Block; ++block) {
            auto start = Clock::now();
            for (int i = 0; i < Block; ++i) {
                if (game.EnterCommand(mix[static_cast<std::size_t>(block * Block + i) % mix.size()]))
                    game.EndOfGameCheck();
            }
            double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (block == 0)
                firstBlock = seconds;
            lastBlock = seconds;
        }
        logBytes = game.Log().GetLogText().size();
        benchmark::DoNotOptimize(logBytes);
    }
    std::filesystem::remove_all(folder);
    state.counters["first_us_per_command"] = firstBlock / Block * 1e6;
    state.counters["last_us_per_command"] = lastBlock / Block * 1e6;
    state.counters["ratio"] = lastBlock / firstBlock;
    state.counters["log_MB"] = static_cast<double>(logBytes) / 1e6;
}

} // namespace

BENCHMARK(CommandCostStaysFlat)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
