// What the map picture draws, shape by shape: an exit to a room far away as a
// short arrow with that room's number at both ends, a near one as a line, and
// for a page exactly the shapes of the whole picture that fall into it; and the
// traps it marks, which are the check's.

#include "mapcheck/map_lint.h"
#include "mappicture/map_picture.h"
#include "mappicture/picture_canvas.h"
#include "tests/support/room_list.h"
#include "tests/support/room_spec.h"

#include <QLineF>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using test_support::RoomListOf;
using test_support::RoomSpec;

namespace {

struct Drawn {
    enum class Shape { Lines, Filled, Box, Text };
    Shape Kind = Shape::Lines;
    QPolygonF Points; // Lines and Filled
    QRectF Area;      // Box and Text
    QColor Colour;
    Qt::PenStyle Style = Qt::SolidLine;
    double Width = 0;
    QString Text;

    bool operator==(const Drawn&) const = default;

    QRectF Bounds() const
    {
        const QRectF shape = Kind == Shape::Lines || Kind == Shape::Filled ? Points.boundingRect() : Area;
        return shape.adjusted(-Width / 2, -Width / 2, Width / 2, Width / 2);
    }
};

// Every shape painted, in order, as it came.
class RecordingCanvas final : public mappicture::PictureCanvas {
public:
    QFont Font() const override { return {}; }
    double Scale() const override { return 1; }
    void Lines(const QPolygonF& points, const QPen& pen) override
    {
        shapes.push_back({Drawn::Shape::Lines, points, {}, pen.color(), pen.style(), pen.widthF(), {}});
    }
    void Filled(const QPolygonF& points, const QColor& fill) override
    {
        shapes.push_back({Drawn::Shape::Filled, points, {}, fill, Qt::SolidLine, 1.5, {}});
    }
    void Box(const QRectF& box, const QPen& frame, const QColor& fill) override
    {
        shapes.push_back({Drawn::Shape::Box, {}, box, fill, frame.style(), frame.widthF(), {}});
    }
    void Text(const QRectF& box, Qt::Alignment, const QString& text, bool, const QColor& colour) override
    {
        shapes.push_back({Drawn::Shape::Text, {}, box, colour, Qt::SolidLine, 0, text});
    }

    std::vector<Drawn> shapes;
};

std::vector<Drawn> Painted(const mappicture::MapPicture& picture, const QRectF& area)
{
    RecordingCanvas canvas;
    picture.Paint(canvas, area, 0);
    return canvas.shapes;
}

// The shapes that make one thing: a line or stub with its head and label, a
// box with its inner frame and texts.
using Unit = std::vector<Drawn>;

std::vector<Unit> Units(const std::vector<Drawn>& shapes)
{
    std::vector<Unit> units;
    for (const Drawn& shape : shapes) {
        const bool starts = shape.Kind == Drawn::Shape::Lines
            || (shape.Kind == Drawn::Shape::Box && (units.empty() || units.back().front().Kind != Drawn::Shape::Box
                                                    || units.back().size() > 1));
        if (starts || units.empty())
            units.emplace_back();
        units.back().push_back(shape);
    }
    return units;
}

bool Meets(const Unit& unit, const QRectF& area)
{
    return std::any_of(unit.begin(), unit.end(), [&](const Drawn& shape) { return shape.Bounds().intersects(area); });
}

QPointF SideMiddle(const QRectF& box, QPointF way)
{
    return box.center() + QPointF(way.x() * box.width() / 2, way.y() * box.height() / 2);
}

// The stub that leaves (or enters) box at point with its label, if painted.
struct Found {
    const Drawn* Line = nullptr;
    const Drawn* Label = nullptr;
};

Found StubAt(const std::vector<Drawn>& shapes, QPointF onSide, bool inwards)
{
    Found found;
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const Drawn& shape = shapes[k];
        if (shape.Kind != Drawn::Shape::Lines || shape.Points.size() != 2)
            continue;
        const QPointF atSide = inwards ? shape.Points.last() : shape.Points.first();
        if (QLineF(atSide, onSide).length() > 0.5)
            continue;
        found.Line = &shape;
        for (std::size_t next = k + 1; next < shapes.size() && shapes[next].Kind != Drawn::Shape::Lines
             && shapes[next].Kind != Drawn::Shape::Box;
             ++next)
            if (shapes[next].Kind == Drawn::Shape::Text)
                found.Label = &shapes[next];
    }
    return found;
}

// A line of more than two points from a room's side to another room's border.
const Drawn* LineBetween(const std::vector<Drawn>& shapes, QPointF from, const QRectF& to)
{
    for (const Drawn& shape : shapes)
        if (shape.Kind == Drawn::Shape::Lines && shape.Points.size() > 2 && QLineF(shape.Points.first(), from).length() < 0.5
            && to.adjusted(-0.5, -0.5, 0.5, 0.5).contains(shape.Points.last())
            && !to.adjusted(0.5, 0.5, -0.5, -0.5).contains(shape.Points.last()))
            return &shape;
    return nullptr;
}

// The rooms the map's check warns of as traps ("room 4: a trap, ...").
std::set<std::int64_t> CheckedTraps(const rooms::RoomList& list)
{
    std::set<std::int64_t> traps;
    mapcheck::CheckMap(list, [&](const mapcheck::Finding& finding) {
        const std::string& text = finding.Text;
        if (const std::size_t colon = text.find(": a trap,"); text.starts_with("room ") && colon != std::string::npos)
            traps.insert(std::stoll(text.substr(5, colon - 5)));
    });
    return traps;
}

std::set<std::int64_t> MarkedTraps(const mappicture::MapPicture& picture)
{
    std::set<std::int64_t> traps;
    for (std::int64_t room = 1; room <= picture.RoomCount(); ++room)
        if (picture.IsTrap(room))
            traps.insert(room);
    return traps;
}

} // namespace

class MapPictureTest : public QObject {
    Q_OBJECT

private slots:
    void AFarExitIsALabelledArrowAtBothEndsAndANearOneALine();
    void APageShowsExactlyWhatFallsIntoIt();
    void ABoxShowsOnlyTheStartOfAHugeDescription();
    void TheTrapsMarkedAreTheChecksTraps_data();
    void TheTrapsMarkedAreTheChecksTraps();
    void TheTrapsMarkedOnMazesOfEveryShapeAreTheChecksTraps();
    void CoverageHatchesRoomsAndDashesExitsGrey();
};

void MapPictureTest::AFarExitIsALabelledArrowAtBothEndsAndANearOneALine()
{
    // A chain north to south, folded where it grows long, each room also leading
    // east to room 7i mod n + 1, and the first three west to room 50: exits
    // near and far, one way and both ways, wherever the layout puts the rooms.
    constexpr int Rooms = 60;
    std::vector<RoomSpec> map;
    for (int room = 1; room <= Rooms; ++room)
        map.push_back({.Description = "soba",
                       .North = room > 1 ? room - 1 : 0,
                       .West = room <= 3 ? 50 : 0,
                       .South = room < Rooms ? room + 1 : 0,
                       .East = (7 * room) % Rooms + 1});
    const rooms::RoomList list = RoomListOf(map);
    const mappicture::MapPicture picture(list);
    const std::vector<Drawn> shapes = Painted(picture, picture.Bounds());
    const QPointF ways[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}}; // north, west, south, east
    const auto exitOf = [&](int room, std::size_t side) {
        const RoomSpec& spec = map[static_cast<std::size_t>(room - 1)];
        const std::int64_t exits[] = {spec.North, spec.West, spec.South, spec.East};
        return static_cast<int>(exits[side]);
    };
    const auto leadsTo = [&](int from, int to) {
        for (std::size_t side = 0; side < 4; ++side)
            if (exitOf(from, side) == to)
                return true;
        return false;
    };
    const auto far = [&](int from, int to) {
        const QPointF delta = picture.BoxOf(to).center() - picture.BoxOf(from).center();
        return std::abs(delta.x()) > mappicture::FarthestLinePlaces * mappicture::GridStepX
            || std::abs(delta.y()) > mappicture::FarthestLinePlaces * mappicture::GridStepY;
    };
    const auto pointsThatWay = [](const Drawn& line, QPointF way) {
        const QLineF unit = QLineF(line.Points.first(), line.Points.last()).unitVector();
        return std::abs(unit.dx() - way.x()) < 1e-9 && std::abs(unit.dy() - way.y()) < 1e-9;
    };

    int farOneWay = 0, farBothWays = 0, near = 0;
    QColor farColour;
    std::map<std::pair<int, std::size_t>, std::vector<int>> arriving; // at a room's side, from rooms
    for (int room = 1; room <= Rooms; ++room)
        for (std::size_t side = 0; side < 4; ++side) {
            const int target = exitOf(room, side);
            if (target == 0 || target == room)
                continue;
            const QPointF from = SideMiddle(picture.BoxOf(room), ways[side]);
            const bool oneWay = !leadsTo(target, room);
            if (!far(room, target)) {
                ++near;
                const Drawn* line = LineBetween(shapes, from, picture.BoxOf(target));
                QVERIFY2(line, qPrintable(QStringLiteral("a line from %1 to %2").arg(room).arg(target)));
                QCOMPARE(line->Style, oneWay ? Qt::DashLine : Qt::SolidLine);
                continue;
            }
            ++(oneWay ? farOneWay : farBothWays);
            // A short arrow out of its side with the number of the room it leads to.
            const Found stub = StubAt(shapes, from, false);
            QVERIFY2(stub.Line && stub.Label, qPrintable(QStringLiteral("an arrow from %1 to %2").arg(room).arg(target)));
            QVERIFY(pointsThatWay(*stub.Line, ways[side]));
            QVERIFY(QLineF(stub.Line->Points.first(), stub.Line->Points.last()).length() < mappicture::GridStepX - mappicture::RoomWidth);
            QCOMPARE(stub.Label->Text, QString::number(target));
            QCOMPARE(stub.Line->Style, oneWay ? Qt::DashLine : Qt::SolidLine);
            if (!farColour.isValid())
                farColour = stub.Line->Colour;
            QCOMPARE(stub.Line->Colour, farColour);
            QCOMPARE(stub.Label->Colour, farColour);
            // Where it leads both ways, the way back names this room at the other end.
            if (oneWay)
                arriving[{target, (side + 2) % 4}].push_back(room);
        }
    QVERIFY2(farOneWay > 0 && farBothWays > 0 && near > 0, "the fixture has exits of every kind");
    QVERIFY(picture.HasFarExits());

    // Each side that far one-way exits arrive at: an arrow into it beside its
    // middle, with the lowest room they come from and how many more.
    bool several = false;
    for (const auto& [at, sources] : arriving) {
        const auto [room, side] = at;
        const QRectF box = picture.BoxOf(room);
        const QPointF middle = SideMiddle(box, ways[side]);
        const auto into = std::find_if(shapes.begin(), shapes.end(), [&](const Drawn& shape) {
            if (shape.Kind != Drawn::Shape::Lines || shape.Points.size() != 2 || shape.Colour != farColour)
                return false;
            const QPointF end = shape.Points.last();
            const bool onSide = ways[side].x() == 0 ? end.y() == middle.y() && end.x() > box.left() && end.x() < box.right()
                                                    : end.x() == middle.x() && end.y() > box.top() && end.y() < box.bottom();
            return onSide && end != middle;
        });
        QVERIFY2(into != shapes.end(), qPrintable(QStringLiteral("an arrow into %1 from %2").arg(room).arg(sources[0])));
        QVERIFY(pointsThatWay(*into, -ways[side]));
        const Found stub = StubAt(shapes, into->Points.last(), true);
        QVERIFY(stub.Label);
        several = several || sources.size() > 1;
        QCOMPARE(stub.Label->Text, sources.size() == 1 ? QString::number(sources[0])
                                                       : QStringLiteral("%1 +%2").arg(sources[0]).arg(sources.size() - 1));
    }
    QVERIFY2(several, "the fixture has far exits arriving together");
    // Nothing else in that colour, and no line spans more than the nearest far exit.
    QCOMPARE(std::count_if(shapes.begin(), shapes.end(),
                           [&](const Drawn& shape) { return shape.Kind == Drawn::Shape::Text && shape.Colour == farColour; }),
             static_cast<std::ptrdiff_t>(farOneWay + farBothWays + arriving.size()));
    for (const Drawn& shape : shapes)
        if (shape.Kind == Drawn::Shape::Lines) {
            QVERIFY(shape.Points.boundingRect().width() <= mappicture::FarthestLinePlaces * mappicture::GridStepX);
            QVERIFY(shape.Points.boundingRect().height() <= mappicture::FarthestLinePlaces * mappicture::GridStepY);
        }

    // A picture whose exits are all near says it has no far ones.
    const rooms::RoomList chain = RoomListOf({{.Description = "prva", .South = 2},
                                              {.Description = "druga", .North = 1, .South = 3, .East = 2},
                                              {.Description = "treca", .North = 2, .West = 9}});
    QVERIFY(!mappicture::MapPicture(chain).HasFarExits());
}

void MapPictureTest::APageShowsExactlyWhatFallsIntoIt()
{
    // A chain north to south, each room also leading east to room 7i mod n + 1,
    // some to no room and some into themselves: far exits, near ones, stubs and loops.
    constexpr int Rooms = 400;
    std::vector<RoomSpec> map;
    for (int room = 1; room <= Rooms; ++room)
        map.push_back({.Description = "soba",
                       .North = room > 1 ? room - 1 : 0,
                       .West = room % 11 == 0 ? Rooms + room : room % 17 == 0 ? room : 0,
                       .South = room < Rooms ? room + 1 : 0,
                       .East = (7 * room) % Rooms + 1});
    const rooms::RoomList list = RoomListOf(map);
    // Its blocks in rows: what a page shows is tested here, not the layout (and
    // Graphviz's dot keeps an edge of its own of this map, which the leak checker reports).
    const mappicture::MapPicture picture(list, mappicture::LayoutBudget{.Blocks = 0, .Links = 0});
    QVERIFY(picture.Layout().InRows);
    const std::vector<Unit> whole = Units(Painted(picture, picture.Bounds()));

    std::mt19937 random(25122026);
    const QRectF bounds = picture.Bounds();
    std::uniform_real_distribution<double> across(bounds.left() - 400, bounds.right() - 400);
    std::uniform_real_distribution<double> down(bounds.top() - 300, bounds.bottom() - 300);
    std::vector<QRectF> pages{QRectF(picture.BoxOf(1).center(), QSizeF(1, 1)), picture.BoxOf(Rooms / 2)};
    for (int page = 0; page < 40; ++page)
        pages.emplace_back(across(random), down(random), 800, 600);
    for (const QRectF& page : pages) {
        const std::vector<Unit> shown = Units(Painted(picture, page));
        // Everything that shows in the page, whole ...
        for (const Unit& unit : whole)
            if (Meets(unit, page))
                QVERIFY(std::count(shown.begin(), shown.end(), unit) == std::count(whole.begin(), whole.end(), unit));
        // ... and nothing else: no more than the whole has, each touching the page
        // but for the reach of an arrow's head.
        const QRectF reach = page.adjusted(-10, -10, 10, 10);
        for (const Unit& unit : shown) {
            QVERIFY(Meets(unit, reach));
            QVERIFY(std::count(shown.begin(), shown.end(), unit) <= std::count(whole.begin(), whole.end(), unit));
        }
        QVERIFY(shown.size() < whole.size());
    }
}

// What a box shows of a description depends on its start alone: a first line of
// megabytes costs no more than a short one, and a picture drawn over it shows the same.
void MapPictureTest::ABoxShowsOnlyTheStartOfAHugeDescription()
{
    const std::string start(300, 'w');
    const auto boxTexts = [](const std::string& description) {
        const rooms::RoomList list = RoomListOf({{.Description = description, .East = 2}, {.Description = "izlaz", .West = 1}});
        const mappicture::MapPicture picture(list);
        QStringList texts;
        for (const Drawn& shape : Painted(picture, picture.Bounds()))
            if (shape.Kind == Drawn::Shape::Text)
                texts << shape.Text;
        return std::pair{texts, picture.DescriptionOf(1)};
    };
    const auto [shortTexts, shortStart] = boxTexts(start);
    const auto [hugeTexts, hugeStart] = boxTexts(start + std::string(5'000'000, 'x') + "\r\nnext line");
    QCOMPARE(hugeTexts, shortTexts);
    QVERIFY(hugeStart.size() <= 256);
    QVERIFY(shortStart.startsWith(hugeStart));
    // Told anew, as an edit in the editor tells it.
    const rooms::RoomList list = RoomListOf({{.Description = "a", .East = 2}, {.Description = "izlaz", .West = 1}});
    mappicture::MapPicture picture(list);
    picture.SetDescription(1, std::string(5'000'000, 'x'));
    QVERIFY(picture.DescriptionOf(1).size() <= 256);
}

void MapPictureTest::TheTrapsMarkedAreTheChecksTraps_data()
{
    QTest::addColumn<std::vector<RoomSpec>>("map");
    QTest::addColumn<std::set<std::int64_t>>("traps");
    QTest::newRow("a dead end beside the way out")
        << std::vector<RoomSpec>{{.Description = "prva", .South = 3, .East = 2}, {"zamka"}, {"izlaz"}}
        << std::set<std::int64_t>{2};
    QTest::newRow("a loop behind a one-way exit")
        << std::vector<RoomSpec>{{.Description = "prva", .South = 4, .East = 2},
                                 {.Description = "a", .East = 3},
                                 {.Description = "b", .West = 2},
                                 {"izlaz"}}
        << std::set<std::int64_t>{2, 3};
    // Without a way out the check's error says it once: no room is a trap.
    QTest::newRow("no way out")
        << std::vector<RoomSpec>{{.Description = "prva", .East = 2}, {.Description = "druga", .West = 1}, {"izlaz"}}
        << std::set<std::int64_t>{};
    // The final room's exits are never taken: what lies behind it is not reached.
    QTest::newRow("behind the way out")
        << std::vector<RoomSpec>{{.Description = "prva", .South = 3}, {"iza"}, {.Description = "izlaz", .East = 2}}
        << std::set<std::int64_t>{};
    QTest::newRow("exits to no room and into the room itself")
        << std::vector<RoomSpec>{{.Description = "prva", .North = 1, .West = -4, .South = 2, .East = 9}, {"izlaz"}}
        << std::set<std::int64_t>{};
    QTest::newRow("one room") << std::vector<RoomSpec>{{"izlaz"}} << std::set<std::int64_t>{};
}

void MapPictureTest::TheTrapsMarkedAreTheChecksTraps()
{
    QFETCH(std::vector<RoomSpec>, map);
    QFETCH(std::set<std::int64_t>, traps);
    const rooms::RoomList list = RoomListOf(map);
    QCOMPARE(CheckedTraps(list), traps);
    QCOMPARE(MarkedTraps(mappicture::MapPicture(list)), traps);
}

void MapPictureTest::TheTrapsMarkedOnMazesOfEveryShapeAreTheChecksTraps()
{
    // Half the exits none, the rest to rooms near and far, to the room itself and to no room.
    std::mt19937 random(2027);
    std::size_t mazesWithTraps = 0;
    for (int maze = 0; maze < 300; ++maze) {
        const int rooms = std::uniform_int_distribution<int>(2, 14)(random);
        const auto exit = [&] {
            return std::bernoulli_distribution(0.5)(random) ? 0 : std::uniform_int_distribution<int>(-1, rooms + 1)(random);
        };
        std::vector<RoomSpec> specs;
        for (int room = 0; room < rooms; ++room)
            specs.push_back({.Description = "soba", .North = exit(), .West = exit(), .South = exit(), .East = exit()});
        const rooms::RoomList list = RoomListOf(specs);
        const std::set<std::int64_t> checked = CheckedTraps(list);
        // In rows, without dot: the traps do not depend on the layout, and Graphviz
        // leaks a little on some of these shapes.
        QCOMPARE(MarkedTraps(mappicture::MapPicture(list, mappicture::LayoutBudget{.Blocks = 0, .Links = 0})), checked);
        mazesWithTraps += checked.empty() ? 0 : 1;
    }
    QVERIFY2(mazesWithTraps > 30, qPrintable(QString::number(mazesWithTraps)));
}

// The walkthroughs' coverage: a room never entered is hatched inside its box,
// an exit never taken (a line, or a loop into its own room) dashed grey; the
// rest is painted as without it, and a coverage of another map marks nothing.
void MapPictureTest::CoverageHatchesRoomsAndDashesExitsGrey()
{
    // 1 east to 2 and back, 1 south into itself, 2 east to the final room 3 (one way).
    const rooms::RoomList list = RoomListOf({{.Description = "a", .South = 1, .East = 2},
        {.Description = "b", .West = 1, .East = 3}, {.Description = "c"}});
    mappicture::MapPicture picture(list);
    const QPointF west(-1, 0), east(1, 0);
    const auto hatching = [&](const std::vector<Drawn>& shapes, std::int64_t room) {
        int lines = 0;
        const QRectF box = picture.BoxOf(room).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const Drawn& shape : shapes)
            if (shape.Kind == Drawn::Shape::Lines && shape.Points.size() == 2 && box.contains(shape.Points[0])
                && box.contains(shape.Points[1]) && shape.Points[0].x() < shape.Points[1].x()
                && shape.Points[0].y() > shape.Points[1].y())
                ++lines;
        return lines;
    };
    const auto loop = [](const std::vector<Drawn>& shapes) {
        for (const Drawn& shape : shapes)
            if (shape.Kind == Drawn::Shape::Lines && shape.Points.size() == 4)
                return shape;
        return Drawn{};
    };
    const auto look = [](const Drawn* line) {
        return line ? std::make_pair(line->Colour, line->Style) : std::make_pair(QColor(), Qt::NoPen);
    };
    const std::pair<QColor, Qt::PenStyle> plain(Qt::black, Qt::SolidLine), oneWay(QColor(190, 100, 0), Qt::DashLine),
        neverTaken(QColor(150, 150, 150), Qt::DashLine);

    const std::vector<Drawn> without = Painted(picture, picture.Bounds());
    QCOMPARE(hatching(without, 2), 0);
    QCOMPARE(look(LineBetween(without, SideMiddle(picture.BoxOf(2), west), picture.BoxOf(1))), plain);
    QCOMPARE(std::make_pair(loop(without).Colour, loop(without).Style), plain);

    picture.ShowCoverage({{.NeverEntered = false, .ExitsNeverTaken = 1 << 2}, {.NeverEntered = true, .ExitsNeverTaken = 1 << 1}, {}});
    QVERIFY(picture.ShowsCoverage());
    const std::vector<Drawn> with = Painted(picture, picture.Bounds());
    QCOMPARE(hatching(with, 1), 0);
    QVERIFY(hatching(with, 2) >= 5);
    QCOMPARE(hatching(with, 3), 0);
    for (const Drawn& shape : with)
        if (shape.Kind == Drawn::Shape::Lines && shape.Points.size() == 2 && hatching({shape}, 2) == 1)
            QCOMPARE(shape.Colour, QColor(110, 110, 110));
    QCOMPARE(look(LineBetween(with, SideMiddle(picture.BoxOf(2), west), picture.BoxOf(1))), neverTaken);
    QCOMPARE(look(LineBetween(with, SideMiddle(picture.BoxOf(1), east), picture.BoxOf(2))), plain);
    QCOMPARE(look(LineBetween(with, SideMiddle(picture.BoxOf(2), east), picture.BoxOf(3))), oneWay);
    QCOMPARE(std::make_pair(loop(with).Colour, loop(with).Style), neverTaken);
    // Everything else is painted as before.
    QCOMPARE(with.size(), without.size() + static_cast<std::size_t>(hatching(with, 2)));

    picture.ShowCoverage({{}, {.NeverEntered = true}});
    QVERIFY(!picture.ShowsCoverage());
    QCOMPARE(Painted(picture, picture.Bounds()), without);
    picture.ShowCoverage({});
    QCOMPARE(Painted(picture, picture.Bounds()), without);
}

QTEST_MAIN(MapPictureTest)
#include "map_picture_test.moc"
