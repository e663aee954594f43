// The game window stays as quick at the 20,000th command as at the first, opens
// about as fast as the plainest Qt window with a text box, and shows a room of
// one huge word within a small multiple of reading its map.

#include "tests/bench/rooms/million_room_map.h"
#include "tests/bench/run_benchmarks.h"
#include "tests/support/child_process.h"
#include "tests/support/recording_host.h"
#include "tests/widgets/game/game_fixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace game::window::fixtures;
using Clock = std::chrono::steady_clock;

namespace {

// A maze that never ends: the hall and the cellar lead into each other, and the
// way out is reached from nowhere.
std::vector<RoomSpec> EndlessMaze()
{
    return {
        {.Description = "A dusty hall. Cobwebs hang from the beams and a stair leads down.", .North = 2},
        {.Description = "A cold cellar. Water drips somewhere behind the barrels.", .South = 1},
        {.Description = "The garden gate."},
    };
}

// Fourteen rooms with descriptions as long as the sample maze's.
std::vector<RoomSpec> SampleLikeMaze()
{
    std::vector<RoomSpec> rooms;
    for (int i = 1; i <= 14; ++i)
        rooms.push_back({"Room " + std::to_string(i) +
                             ". Rain drips through the broken roof, and somewhere below the hill a bell "
                             "tolls once; ivy has swallowed the banners on the walls.",
                         i > 2 ? i - 2 : 0, i > 1 ? i - 1 : 0, i + 2 <= 14 ? i + 2 : 0, i < 14 ? i + 1 : 0});
    return rooms;
}

void ShowAndWait(QWidget& window)
{
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Types commands through the window, drawing after each, and returns how long
// each took.
std::vector<double> PlayCommands(GameSession& session, int count)
{
    auto& box = *session.mainForm.findChild<QLineEdit*>(QStringLiteral("txtCommand"));
    auto& button = *session.mainForm.findChild<QPushButton*>(QStringLiteral("btnCommand"));
    const QString script[] = {u"look"_qs, u"go north"_qs, u"help"_qs, u"go south"_qs, u"foo bar"_qs};
    std::vector<double> costs;
    costs.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        box.setText(script[i % std::size(script)]);
        button.click();
        QCoreApplication::processEvents();
        costs.push_back(Seconds(Clock::now() - start));
    }
    return costs;
}

void BM_LongGame(benchmark::State& state)
{
    constexpr int CommandCount = 20000;
    constexpr int WindowSize = 100;
    for (auto _ : state) {
        PlayFolder folder(EndlessMaze());
        {
            // One-time costs (fonts, first layout) are paid before the measured game.
            GameSession warmUp(folder.MapPath());
            ShowAndWait(warmUp.mainForm);
            PlayCommands(warmUp, WindowSize);
        }
        GameSession session(folder.MapPath());
        ShowAndWait(session.mainForm);
        const std::vector<double> costs = PlayCommands(session, CommandCount);
        double first = 0;
        double last = 0;
        for (int i = 0; i < WindowSize; ++i) {
            first += costs[static_cast<std::size_t>(i)];
            last += costs[static_cast<std::size_t>(CommandCount - WindowSize + i)];
        }
        state.counters["first100_us"] = first / WindowSize * 1e6;
        state.counters["last100_us"] = last / WindowSize * 1e6;
        state.counters["last_to_first"] = last / first;
        state.counters["log_MB"] =
            static_cast<double>(session.mainForm.GameState().Log().GetLogText().size()) / 1e6;
    }
}
BENCHMARK(BM_LongGame)->Iterations(1)->Unit(benchmark::kSecond);

void BM_StartUp(benchmark::State& state)
{
    PlayFolder folder(SampleLikeMaze());
    ScriptedDialogs dialogs;
    const auto startGame = [&] {
        const auto start = Clock::now();
        auto window = std::make_unique<game::window::TMainForm>(dialogs, game::window::GameFiles{folder.MapPath()});
        ShowAndWait(*window);
        return Seconds(Clock::now() - start);
    };
    const auto startMinimal = [] {
        const auto start = Clock::now();
        auto window = std::make_unique<QWidget>();
        auto* text = new QPlainTextEdit(window.get());
        text->setGeometry(8, 8, 529, 337);
        window->resize(552, 392);
        ShowAndWait(*window);
        return Seconds(Clock::now() - start);
    };
    // The same kinds of widgets as the game window, without the game: what Qt
    // itself asks for a main window with a menu bar, a box and a button.
    const auto startSameWidgets = [] {
        const auto start = Clock::now();
        auto window = std::make_unique<QMainWindow>();
        auto* client = new QWidget;
        window->setCentralWidget(client);
        (new QPlainTextEdit(client))->setGeometry(8, 8, 529, 337);
        (new QLineEdit(client))->setGeometry(8, 360, 417, 21);
        (new QPushButton(QStringLiteral("Command"), client))->setGeometry(448, 358, 75, 25);
        QMenu* game = window->menuBar()->addMenu(QStringLiteral("Game"));
        for (const char* item : {"New Game", "Save Game", "Open Game", "Exit"})
            game->addAction(QString::fromLatin1(item));
        window->menuBar()->addMenu(QStringLiteral("Options"))->addAction(QStringLiteral("Controls"));
        window->resize(552, 414);
        ShowAndWait(*window);
        return Seconds(Clock::now() - start);
    };
    startGame();
    startMinimal();
    startSameWidgets();
    std::vector<double> game;
    std::vector<double> minimal;
    std::vector<double> sameWidgets;
    for (auto _ : state) {
        game.push_back(startGame());
        minimal.push_back(startMinimal());
        sameWidgets.push_back(startSameWidgets());
    }
    state.counters["game_ms"] = Median(game) * 1e3;
    state.counters["minimal_ms"] = Median(minimal) * 1e3;
    state.counters["same_widgets_ms"] = Median(sameWidgets) * 1e3;
    state.counters["game_to_minimal"] = Median(game) / Median(minimal);
    state.counters["game_to_same_widgets"] = Median(game) / Median(sameWidgets);
}
BENCHMARK(BM_StartUp)->Iterations(200)->Unit(benchmark::kMillisecond);

// A first room of one word of megabytes: from the window's start (the map read
// whole, the log written) until the window is painted, against reading the map
// file alone with read(2) and against the game's start without a window; and
// what the window holds then beyond what it held before, per byte of the
// description (the map's copy and the log's make two).
void BM_AHugeDescription(benchmark::State& state)
{
    const std::size_t length = static_cast<std::size_t>(state.range(0)) * 1'000'000;
    PlayFolder folder({{.Description = std::string(length, 'w'), .North = 2}, {"out"}});
    const std::uintmax_t fileSize = std::filesystem::file_size(folder.MapPath());
    std::vector<char> buffer(fileSize);
    std::vector<double> read;
    std::vector<double> core;
    std::vector<double> shown;
    double held = 0;
    for (auto _ : state) {
        read.push_back(bench::RawReadSeconds(folder.MapPath(), buffer.data(), buffer.size()));
        {
            test_support::RecordingHost host;
            const auto start = Clock::now();
            game::Game game(host, folder.MapPath());
            game.Start();
            core.push_back(Seconds(Clock::now() - start));
        }
        ::malloc_trim(0);
        const double before = static_cast<double>(bench::ResidentBytes());
        const auto start = Clock::now();
        GameSession session(folder.MapPath());
        ShowAndWait(session.mainForm);
        shown.push_back(Seconds(Clock::now() - start));
        held = (static_cast<double>(bench::ResidentBytes()) - before) / static_cast<double>(length);
    }
    state.counters["read_ms"] = Median(read) * 1e3;
    state.counters["shown_ms"] = Median(shown) * 1e3;
    state.counters["core_ms"] = Median(core) * 1e3;
    state.counters["shown_to_read"] = Median(shown) / Median(read);
    state.counters["shown_to_core"] = Median(shown) / Median(core);
    state.counters["held_per_byte"] = held;
}
BENCHMARK(BM_AHugeDescription)->Arg(1)->Arg(3)->Arg(30)->Arg(150)->Iterations(3)->Unit(benchmark::kMillisecond);

constexpr std::string_view StartOnlyOption = "--start-only=";

// One start of this program in the given mode, from launch until it has shown its
// window and ended.
double StartProgram(const std::string& mode, const std::string& mapPath)
{
    const auto start = Clock::now();
    const pid_t child = test_support::StartChild({.Arguments = {"/proc/self/exe", std::string(StartOnlyOption) + mode, mapPath}});
    if (child < 0)
        return 0;
    test_support::WaitForChild(child);
    return Seconds(Clock::now() - start);
}

// What a player waits for: a whole program start, with Qt's own start-up, up to
// the window shown, against a program that shows only a window with a text box.
void BM_ProgramStartUp(benchmark::State& state)
{
    PlayFolder folder(SampleLikeMaze());
    StartProgram("game", folder.MapPath());
    StartProgram("minimal", folder.MapPath());
    std::vector<double> game;
    std::vector<double> minimal;
    for (auto _ : state) {
        game.push_back(StartProgram("game", folder.MapPath()));
        minimal.push_back(StartProgram("minimal", folder.MapPath()));
    }
    state.counters["game_ms"] = Median(game) * 1e3;
    state.counters["minimal_ms"] = Median(minimal) * 1e3;
    state.counters["game_to_minimal"] = Median(game) / Median(minimal);
}
BENCHMARK(BM_ProgramStartUp)->Iterations(30)->Unit(benchmark::kMillisecond);

// The child of BM_ProgramStartUp: start as the program does, show the window, end.
int StartOnly(int argc, char* argv[], std::string_view mode)
{
    QApplication app(argc, argv);
    if (mode == "game") {
        GameSession session(argc > 2 ? argv[2] : "");
        ShowAndWait(session.mainForm);
    } else {
        QWidget window;
        (new QPlainTextEdit(&window))->setGeometry(8, 8, 529, 337);
        window.resize(552, 392);
        ShowAndWait(window);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::string_view(argv[1]).starts_with(StartOnlyOption))
        return StartOnly(argc, argv, std::string_view(argv[1]).substr(StartOnlyOption.size()));
    QApplication app(argc, argv);
    return bench::RunBenchmarks(argc, argv);
}
