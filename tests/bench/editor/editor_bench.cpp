// Big maps in the editor's window. Each benchmark measures the window and its
// baseline side by side in every iteration and reports their ratio:
//  - Ucitaj of 100,000 rooms against LoadRooms of the same file alone;
//  - Ucitaj of a million rooms over a million rooms against Ucitaj of them into
//    an empty editor;
//  - Dodaj, Brisi of room 50,000 and picking a room, in a map of 100,000 rooms
//    against the same in a map of 1,000, with the library's own work alone on
//    both (overhead_ratio = (window_100k - library_100k) / window_1k);
//  - showing the window with 100,000 rooms loaded and opening each of its lists;
//  - Ponisti of Brisi of room 50,000 in a map of 100,000 rooms against the Brisi,
//    in the window and in the map document alone;
//  - the map picture of 10,000 rooms: opening it (layout and first paint), following
//    one Potvrdi, and scrolling a page, against the same with 1,000 rooms; and a
//    map whose exits agree nowhere, which the picture puts in rows rather than freeze;
//  - Ucitaj of a map that shows a description of one word of megabytes, against
//    reading the file and against LoadRooms alone.

#include "editor/document/map_document.h"
#include "editor/map_form.h"
#include "editor/map_view.h"
#include "rooms/room_editing.h"
#include "rooms/room_file.h"
#include "tests/bench/editor/big_maps.h"
#include "tests/bench/rooms/million_room_map.h"
#include "tests/bench/editor/window_timing.h"
#include "tests/widgets/editor/editor_fixture.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using editor::fixtures::EditorFixture;
using editor::fixtures::Microseconds;
using editor::fixtures::RoomSpec;
using editor::fixtures::Settle;

namespace {

// Answers nothing: the benchmarks never ask.
class SilentHost final : public editor::EditorHost {
public:
    void ShowMessage(const std::string& /*message*/) override {}
    bool Ask(const std::string& /*question*/) override { return false; }
    std::optional<std::string> ChooseFileToOpen() override { return std::nullopt; }
    std::optional<std::string> ChooseFileToSave() override { return std::nullopt; }
};

constexpr int Small = 1'000;
constexpr int Big = 100'000;
constexpr int Million = 1'000'000;

// A click on the window's button or menu item NAME, with all it posts.
void ClickAndSettle(EditorFixture& editor, const char* name)
{
    editor.Click(name);
    Settle();
}

double TimedClick(EditorFixture& editor, const char* name)
{
    return Microseconds([&] { ClickAndSettle(editor, name); });
}

// Microseconds that Ucitaj of the map at path takes, with all it posts.
double TimedLoad(EditorFixture& editor, const std::string& path)
{
    return Microseconds([&] {
        editor.Load(path);
        Settle();
    });
}

// The mean milliseconds of a baseline and of what is measured against it, from
// their sums in microseconds, and their ratio.
void ReportAgainst(benchmark::State& state, const std::string& baseline, double baselineSum,
    const std::string& measured, double measuredSum)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters[baseline + "_ms"] = baselineSum / n / 1000;
    state.counters[measured + "_ms"] = measuredSum / n / 1000;
    state.counters["ratio"] = measuredSum / baselineSum;
}

// Microseconds that step takes; back, not timed, then undoes it, so that every
// iteration meets a map of the same size.
template <typename Step, typename Back>
double TimedThenBack(Step&& step, Back&& back)
{
    const double time = Microseconds(step);
    back();
    return time;
}

std::string MapOf(int rooms)
{
    return editor::fixtures::MapFileBytes(editor::fixtures::OneWayMap(rooms));
}

// A window with a map of the given size loaded, and the same map in a list of its own.
struct Loaded {
    explicit Loaded(int rooms)
    {
        const std::string path = editor.Path("map");
        editor::fixtures::WriteFile(path, MapOf(rooms));
        editor.Load(path);
        rooms::LoadRooms(path, alone, rooms::RoomReader::Editor);
        Settle();
    }
    EditorFixture editor;
    rooms::RoomList alone;
};

void Report(benchmark::State& state, double window1k, double window100k, double library1k, double library100k)
{
    const auto n = static_cast<double>(state.iterations());
    state.counters["window_1k_us"] = window1k / n;
    state.counters["window_100k_us"] = window100k / n;
    state.counters["library_1k_us"] = library1k / n;
    state.counters["library_100k_us"] = library100k / n;
    state.counters["overhead_ratio"] = std::max(0.0, window100k - library100k) / window1k;
}

// The small map and the big one, each a window and a list of its own.
struct SmallAndBig {
    Loaded SmallMap{Small};
    Loaded BigMap{Big};

    // Both room choosers on their middle room.
    void PickMiddle()
    {
        SmallMap.editor.Pick(1, Small / 2 - 1);
        BigMap.editor.Pick(1, Big / 2 - 1);
        Settle();
    }
};

// In every iteration the small map, then the big one: the window's step and then
// the library's own work, each returning the microseconds it timed.
template <typename WindowStep, typename LibraryStep>
void SideBySide(benchmark::State& state, SmallAndBig& maps, WindowStep window, LibraryStep library)
{
    double sums[4] = {};
    for (auto _ : state) {
        int which = 0;
        for (Loaded* loaded : {&maps.SmallMap, &maps.BigMap}) {
            sums[which] += window(*loaded);
            sums[2 + which] += library(*loaded);
            ++which;
        }
    }
    Report(state, sums[0], sums[1], sums[2], sums[3]);
}

void BM_Ucitaj(benchmark::State& state)
{
    Loaded big(Big);
    const std::string path = big.editor.Path("map");
    double window = 0;
    double library = 0;
    for (auto _ : state) {
        library += Microseconds([&] { rooms::LoadRooms(path, big.alone, rooms::RoomReader::Editor); });
        window += TimedLoad(big.editor, path);
    }
    if (big.editor.Rooms().RoomCount != Big || !big.editor.Dialogs().Messages.isEmpty())
        state.SkipWithError("the map was not loaded");
    ReportAgainst(state, "library", library, "window", window);
}
BENCHMARK(BM_Ucitaj)->Unit(benchmark::kMillisecond)->Iterations(10);

// The author loads a big map over another big one: the old list's release is
// all that the second Ucitaj does beyond the first.
void BM_UcitajOverMillionRooms(benchmark::State& state)
{
    const test_support::TempFolder folder;
    const std::string path = folder.Write("map", MapOf(Million));
    double empty = 0;
    double over = 0;
    for (auto _ : state) {
        auto editor = std::make_unique<EditorFixture>();
        Settle();
        empty += TimedLoad(*editor, path);
        over += TimedLoad(*editor, path);
        if (editor->Rooms().RoomCount != Million || !editor->Dialogs().Messages.isEmpty())
            state.SkipWithError("the map was not loaded");
    }
    ReportAgainst(state, "into_empty", empty, "over_million", over);
}
BENCHMARK(BM_UcitajOverMillionRooms)->Unit(benchmark::kMillisecond)->Iterations(5);

// Dodaj, then Brisi of the room added (not timed) to keep the map's size.
void BM_Dodaj(benchmark::State& state)
{
    SmallAndBig maps;
    SideBySide(
        state, maps,
        [](Loaded& loaded) {
            loaded.editor.Pick(1, static_cast<int>(loaded.editor.Rooms().RoomCount) - 1);
            Settle();
            return TimedThenBack([&] { ClickAndSettle(loaded.editor, "Button1"); }, [&] { loaded.editor.Click("Button2"); });
        },
        [](Loaded& loaded) {
            return TimedThenBack([&] { rooms::AddRoom(loaded.alone); },
                [&] { rooms::DeleteRoom(loaded.alone, loaded.alone.RoomCount); });
        });
}
BENCHMARK(BM_Dodaj)->Unit(benchmark::kMillisecond)->Iterations(20);

// Brisi of the middle room, then Dodaj (not timed) to keep the map's size; the
// room chooser still names the middle room afterwards.
void BM_Brisi(benchmark::State& state)
{
    SmallAndBig maps;
    maps.PickMiddle();
    SideBySide(
        state, maps,
        [](Loaded& loaded) {
            return TimedThenBack([&] { ClickAndSettle(loaded.editor, "Button2"); }, [&] { loaded.editor.Click("Button1"); });
        },
        [](Loaded& loaded) {
            const std::int64_t middle = loaded.alone.RoomCount / 2;
            return TimedThenBack([&] { rooms::DeleteRoom(loaded.alone, middle); }, [&] { rooms::AddRoom(loaded.alone); });
        });
}
BENCHMARK(BM_Brisi)->Unit(benchmark::kMillisecond)->Iterations(20);

// The author steps through the room chooser with the arrow keys in the middle of the map.
void BM_PickRoom(benchmark::State& state)
{
    SmallAndBig maps;
    maps.PickMiddle();
    SideBySide(
        state, maps,
        [](Loaded& loaded) {
            QComboBox& chooser = loaded.editor.List(1);
            double time = 0;
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up})
                time += Microseconds([&] {
                    QTest::keyClick(&chooser, key);
                    Settle();
                }) / 2;
            return time;
        },
        [](Loaded& loaded) {
            const std::int64_t middle = loaded.alone.RoomCount / 2;
            return Microseconds([&] { benchmark::DoNotOptimize(rooms::FindRoom(loaded.alone, middle)); });
        });
    if (maps.BigMap.editor.Rooms().CurrentRoom->Id != Big / 2)
        state.SkipWithError("the room picked is not the middle one");
}
BENCHMARK(BM_PickRoom)->Unit(benchmark::kMillisecond)->Iterations(50);

// A fresh window with 100,000 rooms loaded is shown, then each list opened and closed.
void BM_ShowAndOpenLists(benchmark::State& state)
{
    double show = 0;
    double slowestPopup = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor::fixtures::ScriptedDialogs dialogs;
        auto window = std::make_unique<editor::TForm1>(dialogs);
        const test_support::TempFolder folder;
        const std::string path = folder.Write("map", MapOf(Big));
        dialogs.Files.push_back(path);
        window->findChild<QAction*>(QStringLiteral("Ucitaj1"))->trigger();
        Settle();
        state.ResumeTiming();

        show += Microseconds([&] {
            window->show();
            Settle();
        });
        for (int list = 1; list <= 5; ++list) {
            auto* chooser = window->findChild<QComboBox*>(QStringLiteral("ComboBox%1").arg(list));
            chooser->setCurrentIndex(Big / 2);
            slowestPopup = std::max(slowestPopup, Microseconds([&] {
                chooser->showPopup();
                Settle();
            }));
            chooser->hidePopup();
            Settle();
        }
    }
    state.counters["show_ms"] = show / static_cast<double>(state.iterations()) / 1000;
    state.counters["slowest_popup_ms"] = slowestPopup / 1000;
}
BENCHMARK(BM_ShowAndOpenLists)->Unit(benchmark::kMillisecond)->Iterations(5);

// Brisi of the middle room, then Ponisti, each timed; the map is as loaded again after every iteration.
void BM_UndoBrisi(benchmark::State& state)
{
    Loaded big(Big);
    big.editor.Pick(1, Big / 2 - 1);
    Settle();
    SilentHost host;
    editor::MapDocument document(host);
    document.Load(big.editor.Path("map"));
    document.Pick(Big / 2);
    double sums[4] = {};
    for (auto _ : state) {
        sums[0] += TimedClick(big.editor, "Button2");
        sums[1] += TimedClick(big.editor, "Ponisti1");
        sums[2] += Microseconds([&] { document.Delete(Big / 2); });
        sums[3] += Microseconds([&] { document.Undo(); });
        document.Pick(Big / 2);
    }
    if (big.editor.Rooms().RoomCount != Big || document.Rooms().RoomCount != Big)
        state.SkipWithError("the map did not come back whole");
    const auto n = static_cast<double>(state.iterations());
    state.counters["window_brisi_ms"] = sums[0] / n / 1000;
    state.counters["window_undo_ms"] = sums[1] / n / 1000;
    state.counters["window_undo_ratio"] = sums[1] / sums[0];
    state.counters["document_delete_ms"] = sums[2] / n / 1000;
    state.counters["document_undo_ms"] = sums[3] / n / 1000;
    state.counters["document_undo_ratio"] = sums[3] / sums[2];
}
BENCHMARK(BM_UndoBrisi)->Unit(benchmark::kMillisecond)->Iterations(20);

// A square of side * side rooms, each joined both ways to its neighbours by the compass.
std::string GridMapOf(int side)
{
    return editor::fixtures::MapFileBytes(editor::fixtures::GridMap(side));
}

// A window with the map loaded and its picture open in a window of 800 x 600.
struct PictureOpen {
    explicit PictureOpen(const std::string& map)
    {
        editor::fixtures::WriteFile(editor.Path("map"), map);
        editor.Load(editor.Path("map"));
        editor.Click("PrikaziMapu1");
        form = editor.Window().findChild<editor::TMapForm*>();
        form->resize(800, 600);
        Settle();
    }
    double Repaint()
    {
        return Microseconds([&] {
            form->View().viewport()->repaint();
            Settle();
        });
    }
    EditorFixture editor;
    editor::TMapForm* form = nullptr;
};

void BM_MapPicture(benchmark::State& state)
{
    PictureOpen small(GridMapOf(32)); // 1,024 rooms
    PictureOpen big(GridMapOf(100));  // 10,000 rooms
    double open[2] = {}, follow[2] = {}, scroll[2] = {};
    for (auto _ : state) {
        int which = 0;
        for (PictureOpen* picture : {&small, &big}) {
            open[which] += Microseconds([&] {
                picture->form->hide();
                picture->editor.Click("PrikaziMapu1");
                picture->form->View().viewport()->repaint();
                Settle();
            });
            // Potvrdi of the room shown, the last, as it is: the picture is made again.
            follow[which] += Microseconds([&] {
                picture->editor.Click("Button3");
                picture->form->View().viewport()->repaint();
                Settle();
            });
            QScrollBar* bar = picture->form->View().verticalScrollBar();
            bar->setValue(bar->value() > bar->pageStep() ? bar->value() - bar->pageStep() : bar->maximum());
            scroll[which] += picture->Repaint();
            ++which;
        }
    }
    if (!big.editor.Dialogs().Errors.isEmpty() || big.form->View().Picture()->RoomCount() != 10'000)
        state.SkipWithError("the picture does not show the map");
    const auto n = static_cast<double>(state.iterations());
    state.counters["open_1k_ms"] = open[0] / n / 1000;
    state.counters["open_10k_ms"] = open[1] / n / 1000;
    state.counters["follow_1k_ms"] = follow[0] / n / 1000;
    state.counters["follow_10k_ms"] = follow[1] / n / 1000;
    state.counters["scroll_1k_ms"] = scroll[0] / n / 1000;
    state.counters["scroll_10k_ms"] = scroll[1] / n / 1000;
    state.counters["follow_ratio"] = follow[1] / follow[0];
    state.counters["scroll_ratio"] = scroll[1] / scroll[0];
}
BENCHMARK(BM_MapPicture)->Unit(benchmark::kMillisecond)->Iterations(5);

// 10,000 rooms whose exits agree nowhere: too many blocks to lay out, so they stand in rows.
void BM_MapPictureInRows(benchmark::State& state)
{
    std::vector<RoomSpec> map;
    for (int room = 1; room <= 10'000; ++room)
        map.push_back({"Soba " + std::to_string(room), 0, room < 10'000 ? room + 1 : 0, 0, room < 10'000 ? room + 1 : 0});
    PictureOpen rows(editor::fixtures::MapFileBytes(map));
    double open = 0;
    for (auto _ : state)
        open += Microseconds([&] {
            rows.form->hide();
            rows.editor.Click("PrikaziMapu1");
            rows.form->View().viewport()->repaint();
            Settle();
        });
    if (!rows.form->View().Picture()->Layout().InRows)
        state.SkipWithError("the picture was laid out");
    state.counters["open_10k_ms"] = open / static_cast<double>(state.iterations()) / 1000;
}
BENCHMARK(BM_MapPictureInRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// Ucitaj of a map whose last room, the one it shows, is one word of megabytes:
// the window (the compass, the memo filled and painted) against reading the file
// with read(2), and against the library's LoadRooms of it alone.
void BM_UcitajOfAHugeDescription(benchmark::State& state)
{
    const std::size_t length = static_cast<std::size_t>(state.range(0)) * 1'000'000;
    EditorFixture editor;
    const std::string path = editor.Path("huge");
    editor::fixtures::WriteFile(path, editor::fixtures::MapFileBytes({{.Description = "start", .East = 2},
                                                                      {.Description = std::string(length, 'w')}}));
    std::vector<char> buffer(std::filesystem::file_size(path));
    double read = 0;
    double library = 0;
    double window = 0;
    for (auto _ : state) {
        read += bench::RawReadSeconds(path, buffer.data(), buffer.size()) * 1e6;
        {
            rooms::RoomList alone;
            library += Microseconds([&] { rooms::LoadRooms(path, alone, rooms::RoomReader::Editor); });
        }
        window += Microseconds([&] {
            editor.Load(path);
            editor.Memo().viewport()->repaint();
            Settle();
        });
    }
    if (editor.Memo().document()->characterCount() < static_cast<int>(length))
        state.SkipWithError("the description is not shown");
    const auto n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = read / n / 1000;
    state.counters["library_ms"] = library / n / 1000;
    state.counters["window_ms"] = window / n / 1000;
    state.counters["window_to_read"] = window / read;
    state.counters["window_to_library"] = window / library;
}
BENCHMARK(BM_UcitajOfAHugeDescription)->Arg(1)->Arg(3)->Arg(30)->Arg(150)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
