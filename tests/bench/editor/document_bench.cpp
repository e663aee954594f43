// The map document and the check list at scale, each measurement beside its
// baseline in the same run, on one-way and grid maps of 10,000, 100,000 and
// 1,000,000 rooms (a grid of 100², 316² and 1000²):
//  - an edit in the window with "Proveri mapu" open against the check alone
//    (roommap's check of the same map): Potvrdi of a new east exit of the middle
//    room, and Brisi of the middle room, which renumbers every finding after it;
//  - the undo of Dodaj, Brisi and Potvrdi against the command itself, in the
//    document alone.

#include "editor/document/map_document.h"
#include "editor/document/map_findings.h"
#include "tests/bench/editor/big_maps.h"
#include "tests/bench/editor/window_timing.h"
#include "tests/widgets/editor/editor_fixture.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QListView>

#include <chrono>
#include <string>

using editor::fixtures::EditorFixture;
using editor::fixtures::Milliseconds;
using editor::fixtures::Settle;

namespace {

// The messages of a benchmark's document; it chooses no file.
class SilentHost final : public editor::EditorHost {
public:
    void ShowMessage(const std::string& message) override { Messages.push_back(message); }
    bool Ask(const std::string& /*question*/) override { return false; }
    std::optional<std::string> ChooseFileToOpen() override { return std::nullopt; }
    std::optional<std::string> ChooseFileToSave() override { return std::nullopt; }
    std::vector<std::string> Messages;
};

// Arguments: the rooms, and 0 for a one-way map, 1 for a grid.
std::vector<test_support::RoomSpec> MapFor(const benchmark::State& state)
{
    const auto rooms = static_cast<int>(state.range(0));
    if (state.range(1) == 0)
        return editor::fixtures::OneWayMap(rooms);
    int side = 1;
    while ((side + 1) * (side + 1) <= rooms)
        ++side;
    return editor::fixtures::GridMap(side);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (int kind : {0, 1})
        for (int rooms : {10'000, 100'000, 1'000'000})
            benchmark->Args({rooms, kind});
    benchmark->ArgNames({"rooms", "grid"});
}

// The window with the map loaded and the check list open on it, its middle room
// shown, and the same map in a document of its own for the check alone.
struct CheckOpen {
    explicit CheckOpen(const std::vector<test_support::RoomSpec>& map)
        : Rooms(static_cast<std::int64_t>(map.size())), Middle(Rooms / 2)
    {
        editor.LoadMap(map);
        alone.Load(editor.Path("map"));
        editor.Click("ProveriMapu1");
        editor.Window().ShowChosenRoom(Middle);
        Settle();
    }
    double CheckAlone()
    {
        return Milliseconds([&] { benchmark::DoNotOptimize(editor::CheckRooms(alone.Rooms())); });
    }
    int Findings() { return editor.Window().findChild<QListView*>(QStringLiteral("ListBox1"))->model()->rowCount(); }

    const std::int64_t Rooms;
    const std::int64_t Middle;
    EditorFixture editor;
    SilentHost host;
    editor::MapDocument alone{host};
};

void Report(benchmark::State& state, double edit, double check, int findings)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters["edit_ms"] = edit / n;
    state.counters["check_ms"] = check / n;
    state.counters["ratio"] = edit / check;
    state.counters["findings"] = findings;
}

void BM_PotvrdiWithTheCheckOpen(benchmark::State& state)
{
    CheckOpen open(MapFor(state));
    double edit = 0;
    double check = 0;
    int round = 0;
    for (auto _ : state) {
        // The east exit by turns to room 1 and room 2: one finding comes or goes.
        open.editor.Pick(5, 1 + round++ % 2);
        edit += Milliseconds([&] {
            open.editor.Click("Button3");
            Settle();
        });
        check += open.CheckAlone();
    }
    if (!open.editor.Dialogs().Errors.isEmpty() || open.editor.Rooms().RoomCount != open.Rooms)
        state.SkipWithError("the edit failed");
    Report(state, edit, check, open.Findings());
}
BENCHMARK(BM_PotvrdiWithTheCheckOpen)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(4);

// Brisi of the middle room, then Ponisti (not timed) to keep the map.
void BM_BrisiWithTheCheckOpen(benchmark::State& state)
{
    CheckOpen open(MapFor(state));
    double edit = 0;
    double check = 0;
    for (auto _ : state) {
        open.editor.Window().ShowChosenRoom(open.Middle);
        edit += Milliseconds([&] {
            open.editor.Click("Button2");
            Settle();
        });
        check += open.CheckAlone();
        open.editor.Click("Ponisti1");
        Settle();
    }
    if (!open.editor.Dialogs().Errors.isEmpty() || open.editor.Rooms().RoomCount != open.Rooms)
        state.SkipWithError("the map did not come back whole");
    Report(state, edit, check, open.Findings());
}
BENCHMARK(BM_BrisiWithTheCheckOpen)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(4);

// The document with the map loaded and its middle room current.
struct Document {
    explicit Document(const std::vector<test_support::RoomSpec>& map) : Middle(static_cast<std::int64_t>(map.size()) / 2)
    {
        const std::string path = folder.Write("map", editor::fixtures::MapFileBytes(map));
        document.Load(path);
        document.Pick(Middle);
    }
    const std::int64_t Middle;
    test_support::TempFolder folder;
    SilentHost host;
    editor::MapDocument document{host};
};

// command runs the command; each iteration times it and then its undo.
template <typename Command>
void UndoAgainstCommand(benchmark::State& state, Command command)
{
    Document loaded(MapFor(state));
    const std::int64_t rooms = loaded.document.Rooms().RoomCount;
    double done = 0;
    double undone = 0;
    for (auto _ : state) {
        done += Milliseconds([&] { command(loaded); });
        undone += Milliseconds([&] { loaded.document.Undo(); });
    }
    if (loaded.document.Rooms().RoomCount != rooms || !loaded.host.Messages.empty())
        state.SkipWithError("the map did not come back whole");
    const auto n = static_cast<double>(state.iterations());
    state.counters["command_us"] = done / n * 1000;
    state.counters["undo_us"] = undone / n * 1000;
    state.counters["ratio"] = undone / done;
}

void BM_UndoOfDodaj(benchmark::State& state)
{
    UndoAgainstCommand(state, [](Document& loaded) { loaded.document.Add(); });
}
BENCHMARK(BM_UndoOfDodaj)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_UndoOfBrisi(benchmark::State& state)
{
    UndoAgainstCommand(state, [](Document& loaded) { loaded.document.Delete(loaded.Middle); });
}
BENCHMARK(BM_UndoOfBrisi)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_UndoOfPotvrdi(benchmark::State& state)
{
    // The middle room stays current: the undo of Potvrdi shows the room it gave back.
    UndoAgainstCommand(state, [round = 0](Document& loaded) mutable {
        loaded.document.Confirm({"1", "0", std::to_string(++round % 5), "2"}, "Opis " + std::to_string(round));
    });
}
BENCHMARK(BM_UndoOfPotvrdi)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
