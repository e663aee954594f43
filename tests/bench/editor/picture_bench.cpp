// The map picture at scale, each measurement beside its baseline in the same run:
//  - a description edit (Potvrdi of a new text) in the window with "Prikazi
//    mapu" open against the same edit with it closed, on one-way maps of
//    10,000, 100,000 and 1,000,000 rooms;
//  - the structural edits (Potvrdi of a new exit, Dodaj, Brisi of the middle
//    room) with the picture open against the same edit with it closed, on
//    one-way and grid maps of 10,000, 100,000 and 1,000,000 rooms, and on the
//    1,000,000-room rows how each edit's time with the picture open grows from
//    100,000 rooms ("_exponent", 1 for linear; when both sizes ran);
//  - painting a scrolled page of a 1,000,000-room map against one of a 1,000-room
//    map (grid maps, whose exits are all short, and one-way maps, whose exits
//    mostly lead far across the picture and are drawn as short labelled arrows);
//  - the PNG of a 1,000,000-room one-way map against painting as many plain
//    lines (one an exit, one a room) into an image of the same size and encoding it;
//  - laying out maps of 100, 299 and 300 blocks that are almost all linked to
//    each other, and the largest map within Graphviz's budget (300 blocks, 600
//    links), whose time is the bound on any laid-out map.
// "One-way": a north-south chain plus an east exit from room i to room 7i mod n + 1.

#include "editor/map_form.h"
#include "editor/map_view.h"
#include "mappicture/map_layout.h"
#include "mappicture/map_picture.h"
#include "mappicture/picture_file.h"
#include "mapcheck/map_graph.h"
#include "tests/bench/editor/big_maps.h"
#include "tests/bench/editor/window_timing.h"
#include "tests/bench/rooms/million_room_map.h"
#include "tests/support/room_list.h"
#include "tests/support/temp_folder.h"
#include "tests/widgets/editor/editor_fixture.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>

#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>

using editor::fixtures::EditorFixture;
using editor::fixtures::Milliseconds;
using editor::fixtures::Settle;
using editor::fixtures::GridMap;
using editor::fixtures::OneWayMap;
using editor::fixtures::RoomSpec;
using test_support::RoomListOf;

namespace {

// A window with the map loaded, its last room shown, the picture open or not.
struct Editing {
    Editing(const std::vector<RoomSpec>& map, bool pictureOpen)
    {
        editor.LoadMap(map);
        if (pictureOpen)
            editor.Click("PrikaziMapu1");
        Settle();
    }
    double Describe(int round)
    {
        editor.Memo().setPlainText(QStringLiteral("Opis %1").arg(round));
        return Milliseconds([&] {
            editor.Click("Button3");
            Settle();
        });
    }
    // The shown room's south exit, to room 1 and room 2 by turns (the editor
    // shows the last room after loading).
    double Connect(int round)
    {
        editor.Pick(4, 1 + round % 2);
        return Milliseconds([&] {
            editor.Click("Button3");
            Settle();
        });
    }
    // Dodaj, or Brisi of room, then (not timed) Ponisti to keep the map.
    double AddAndUndo()
    {
        return Undone(Milliseconds([&] {
            editor.Click("Button1");
            Settle();
        }));
    }
    double DeleteAndUndo(std::int64_t room)
    {
        editor.Window().ShowChosenRoom(room);
        Settle();
        return Undone(Milliseconds([&] {
            editor.Click("Button2");
            Settle();
        }));
    }
    double Undone(double time)
    {
        editor.Click("Ponisti1");
        Settle();
        return time;
    }
    EditorFixture editor;
};

void BM_EditWithThePictureOpen(benchmark::State& state)
{
    const int rooms = static_cast<int>(state.range(0));
    const std::vector<RoomSpec> map = OneWayMap(rooms);
    Editing open(map, true), closed(map, false);
    double describe[2] = {}, connect[2] = {};
    int round = 0;
    for (auto _ : state) {
        ++round;
        describe[0] += open.Describe(round);
        describe[1] += closed.Describe(round);
        connect[0] += open.Connect(round);
        connect[1] += closed.Connect(round);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["describe_open_ms"] = describe[0] / n;
    state.counters["describe_closed_ms"] = describe[1] / n;
    state.counters["describe_ratio"] = describe[0] / describe[1];
    state.counters["connect_open_ms"] = connect[0] / n;
    state.counters["connect_closed_ms"] = connect[1] / n;
    state.counters["connect_ratio"] = connect[0] / connect[1];
}
BENCHMARK(BM_EditWithThePictureOpen)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each edit's time with the picture open, by the map's kind and rooms, for the growth.
std::map<std::pair<std::int64_t, std::int64_t>, std::array<double, 3>> openTimes;

// Arguments: the rooms, and 0 for a one-way map, 1 for a grid of about as many.
void BM_StructuralEditWithThePictureOpen(benchmark::State& state)
{
    const auto rooms = static_cast<int>(state.range(0));
    const auto side = static_cast<int>(std::lround(std::sqrt(rooms)));
    const std::vector<RoomSpec> map = state.range(1) == 0 ? OneWayMap(rooms) : GridMap(side);
    const auto middle = static_cast<std::int64_t>(map.size() / 2);
    Editing open(map, true), closed(map, false);
    // Medians, which a moment of the shared machine's load does not sway.
    std::vector<double> connect[2], add[2], remove[2];
    int round = 0;
    for (auto _ : state) {
        ++round;
        connect[0].push_back(open.Connect(round));
        connect[1].push_back(closed.Connect(round));
        add[0].push_back(open.AddAndUndo());
        add[1].push_back(closed.AddAndUndo());
        remove[0].push_back(open.DeleteAndUndo(middle));
        remove[1].push_back(closed.DeleteAndUndo(middle));
        open.editor.Window().ShowChosenRoom(static_cast<std::int64_t>(map.size()));
        closed.editor.Window().ShowChosenRoom(static_cast<std::int64_t>(map.size()));
        Settle();
    }
    if (!open.editor.Dialogs().Errors.isEmpty() || open.editor.Rooms().RoomCount != static_cast<std::int64_t>(map.size()))
        state.SkipWithError("an edit failed");
    const auto tenth = openTimes.find({state.range(1), state.range(0) / 10});
    std::size_t edit = 0;
    for (const auto& [name, times] : {std::pair{"potvrdi", connect}, {"dodaj", add}, {"brisi", remove}}) {
        const double opened = bench::Median(times[0]), closedTime = bench::Median(times[1]);
        state.counters[std::string(name) + "_open_ms"] = opened;
        state.counters[std::string(name) + "_closed_ms"] = closedTime;
        state.counters[std::string(name) + "_ratio"] = opened / closedTime;
        openTimes[{state.range(1), state.range(0)}][edit] = opened;
        if (state.range(0) == 1'000'000 && tenth != openTimes.end())
            state.counters[std::string(name) + "_exponent"] = std::log10(opened / tenth->second[edit]);
        ++edit;
    }
}
BENCHMARK(BM_StructuralEditWithThePictureOpen)
    ->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})
    ->ArgNames({"rooms", "grid"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

// One page of 800 x 600 painted around a different room each time, from a
// third of the way through the map on: never a page of empty space between blocks.
double PaintPage(const mappicture::MapPicture& picture, QImage& page, int round)
{
    const std::int64_t room = 1 + (picture.RoomCount() / 3 + round * 37) % picture.RoomCount();
    const QPointF at = picture.BoxOf(room).center() - QPointF(page.width() / 2.0, page.height() / 2.0);
    return Milliseconds([&] {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.translate(-at);
        picture.Paint(painter, QRectF(at, QSizeF(page.size())), 0);
    });
}

void ScrollPage(benchmark::State& state, const std::vector<RoomSpec>& small, const std::vector<RoomSpec>& big)
{
    const rooms::RoomList smallList = RoomListOf(small), bigList = RoomListOf(big);
    const mappicture::MapPicture smallPicture(smallList), bigPicture(bigList);
    QImage page(800, 600, QImage::Format_RGB32);
    double times[2] = {};
    int round = 0;
    for (auto _ : state) {
        ++round;
        times[0] += PaintPage(smallPicture, page, round);
        times[1] += PaintPage(bigPicture, page, round);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["page_1k_ms"] = times[0] / n;
    state.counters["page_1M_ms"] = times[1] / n;
    state.counters["ratio"] = times[1] / times[0];
}

void BM_ScrollAPageOfAGridMap(benchmark::State& state)
{
    ScrollPage(state, GridMap(32), GridMap(1000));
}
BENCHMARK(BM_ScrollAPageOfAGridMap)->Unit(benchmark::kMillisecond)->Iterations(35);

void BM_ScrollAPageOfAOneWayMap(benchmark::State& state)
{
    ScrollPage(state, OneWayMap(1'000), OneWayMap(1'000'000));
}
BENCHMARK(BM_ScrollAPageOfAOneWayMap)->Unit(benchmark::kMillisecond)->Iterations(35);

void BM_PngAgainstPlainLines(benchmark::State& state)
{
    const rooms::RoomList list = RoomListOf(OneWayMap(1'000'000));
    const mappicture::MapPicture picture(list);
    const std::vector<const rooms::Tsoba*> maze = mapcheck::RoomsInOrder(list);
    test_support::TempFolder folder;
    const mappicture::PictureLimits limits;
    const QSizeF size = picture.Bounds().size();
    const double scale = std::min(1.0, std::sqrt(limits.MostPngPixels / (size.width() * size.height())));
    double png = 0, lines = 0;
    for (auto _ : state) {
        png += Milliseconds([&] { mappicture::SavePicture(picture, folder.File("map.png")); });
        lines += Milliseconds([&] {
            QImage image((size * scale).toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            painter.translate(-picture.Bounds().topLeft());
            for (std::int64_t room = 1; room <= picture.RoomCount(); ++room) {
                const QPointF centre = picture.BoxOf(room).center();
                painter.drawLine(centre, centre + QPointF(mappicture::RoomWidth, 0));
                for (const std::int64_t exit : mapcheck::ExitsOf(*maze[static_cast<std::size_t>(room - 1)]))
                    if (mapcheck::NamesRoom(exit, maze.size()))
                        painter.drawLine(centre, picture.BoxOf(exit).center());
            }
            painter.end();
            image.save(QString::fromStdString(folder.File("lines.png")), "PNG");
        });
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["png_ms"] = png / n;
    state.counters["plain_lines_ms"] = lines / n;
    state.counters["ratio"] = png / lines;
}
BENCHMARK(BM_PngAgainstPlainLines)->Unit(benchmark::kMillisecond)->Iterations(2);

// blocks combs: a spine of ten rooms west to east, a tooth hanging south from
// each. Tooth room j of block b leads west and east at once (no grid holds
// that) to the spine of the j-th other block: every block linked to every other.
std::vector<RoomSpec> DenselyLinked(int blocks)
{
    constexpr int Spine = 10;
    const int tooth = (blocks - 1 + Spine - 1) / Spine;
    const int perBlock = Spine * (1 + tooth);
    std::vector<RoomSpec> map(static_cast<std::size_t>(blocks * perBlock), RoomSpec{});
    // Room k of block b's column c at depth d (0 the spine).
    const auto number = [&](int b, int c, int d) { return b * perBlock + d * Spine + c + 1; };
    for (int b = 0; b < blocks; ++b)
        for (int c = 0; c < Spine; ++c)
            for (int d = 0; d <= tooth; ++d) {
                RoomSpec& room = map[static_cast<std::size_t>(number(b, c, d) - 1)];
                if (d > 0)
                    room.North = number(b, c, d - 1);
                if (d < tooth)
                    room.South = number(b, c, d + 1);
                if (d == 0) {
                    room.West = c > 0 ? number(b, c - 1, 0) : 0;
                    room.East = c + 1 < Spine ? number(b, c + 1, 0) : 0;
                    continue;
                }
                const int j = (d - 1) * Spine + c;
                if (j < blocks - 1) {
                    const int other = j < b ? j : j + 1;
                    room.West = room.East = number(other, 0, 0);
                }
            }
    return map;
}

// blocks one-room blocks (each leads west and east at once to another) with links random links.
std::vector<RoomSpec> AtTheBudget(int blocks, int links)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(1, blocks);
    std::vector<RoomSpec> map(static_cast<std::size_t>(blocks));
    for (int link = 0; link < links; ++link) {
        RoomSpec& room = map[static_cast<std::size_t>(link % blocks)];
        int target = pick(random);
        while (target == link % blocks + 1)
            target = pick(random);
        // Two links a room: west and east at once, north and south at once.
        if (link < blocks)
            room.West = room.East = target;
        else
            room.North = room.South = target;
    }
    return map;
}

void LayOut(benchmark::State& state, const std::vector<RoomSpec>& map)
{
    const rooms::RoomList list = RoomListOf(map);
    const std::vector<const rooms::Tsoba*> maze = mapcheck::RoomsInOrder(list);
    mappicture::MapLayout layout;
    double total = 0;
    for (auto _ : state)
        total += Milliseconds([&] { layout = mappicture::LayOutMap(maze); });
    state.counters["blocks"] = static_cast<double>(layout.Blocks);
    state.counters["in_rows"] = layout.InRows;
    state.counters["layout_ms"] = total / static_cast<double>(state.iterations());
}

void BM_LayOutDenselyLinkedBlocks(benchmark::State& state)
{
    LayOut(state, DenselyLinked(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LayOutDenselyLinkedBlocks)->Arg(100)->Arg(299)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LayOutAtTheBudget(benchmark::State& state)
{
    LayOut(state, AtTheBudget(static_cast<int>(mappicture::MostBlocksLaidOut), static_cast<int>(mappicture::MostLinksLaidOut)));
}
BENCHMARK(BM_LayOutAtTheBudget)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
