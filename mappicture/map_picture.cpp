#include "mappicture/map_picture.h"

#include "mappicture/picture_canvas.h"
#include "mapcheck/directions.h"
#include "mapcheck/map_graph.h"
#include "mapcheck/map_walks.h"
#include "runtime/ansi.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace editor {

namespace {

// How far an exit to no room or far away reaches out of its box.
constexpr double StubLength = 26;
// How far an exit into its own room loops out of its box, and how wide.
constexpr double LoopLength = 24;
constexpr double Margin = 60;
constexpr double ArrowHead = 9;

const QColor RoomFill(255, 250, 225);
const QColor UnreachableFill(210, 210, 210);
const QColor TrapFill(255, 200, 190);
const QColor CurrentFill(170, 205, 255);
const QColor FirstFrame(0, 140, 0);
const QColor FinalFrame(200, 0, 0);
const QColor OneWayColour(190, 100, 0);
const QColor NoRoomColour(220, 0, 0);
const QColor FarColour(130, 50, 180);

QString FirstLine(const std::string& description)
{
    std::string utf8;
    for (const char byte : description) {
        if (byte == '\r' || byte == '\n')
            break;
        const char32_t character = runtime::AnsiToUnicode(static_cast<unsigned char>(byte));
        if (character < 0x20 || (character >= 0x7F && character <= 0x9F))
            utf8 += ' ';
        else
            utf8 += runtime::AnsiToUtf8(std::string_view(&byte, 1));
    }
    return QString::fromStdString(utf8);
}

// The way out of a box on a side (its place in the direction order: north, west, south, east).
QPointF Outwards(std::size_t side)
{
    constexpr QPointF Ways[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    return Ways[side];
}

// The middle of a box's side.
QPointF SideOf(const QRectF& box, std::size_t side)
{
    const QPointF way = Outwards(side);
    return box.center() + QPointF(way.x() * box.width() / 2, way.y() * box.height() / 2);
}

// Where the line from outside towards the box's centre meets its border.
QPointF BorderTowards(const QRectF& box, QPointF from)
{
    const QPointF centre = box.center();
    const QPointF delta = from - centre;
    if (delta.isNull())
        return centre;
    const double scale = std::min(delta.x() != 0 ? box.width() / 2 / std::abs(delta.x()) : 1e300,
                                  delta.y() != 0 ? box.height() / 2 / std::abs(delta.y()) : 1e300);
    return centre + delta * std::min(scale, 1.0);
}

// Where an arrival from far away meets a side: off its middle, where exits leave.
QPointF ArrivalAt(const QRectF& box, std::size_t side)
{
    const QPointF way = Outwards(side);
    const QPointF along(-way.y() * box.width() * 0.35, way.x() * box.height() * 0.35);
    return SideOf(box, side) + QPointF(std::abs(along.x()), std::abs(along.y()));
}

// The line's last point gets the head.
void PaintArrow(PictureCanvas& canvas, const QPolygonF& line, const QPen& pen)
{
    canvas.Lines(line, pen);
    const QPointF to = line.last();
    const QLineF last(to, line[line.size() - 2]);
    if (last.length() < 1)
        return;
    const QLineF unit = last.unitVector();
    const QPointF back = (unit.p2() - unit.p1()) * ArrowHead;
    const QPointF side(-back.y() / 2, back.x() / 2);
    canvas.Filled(QPolygonF{to, to + back + side, to + back - side}, pen.color());
}

// A short arrow from a side, or into it, with a room number beside it: to
// the right of an arrow up or down, above one across, clear of the box, so
// that the stubs of two neighbours facing each other fit between them.
struct Stub {
    QPointF From, To;
    QRectF Label;
};

Stub StubAt(QPointF onSide, std::size_t side, bool inwards, QSizeF label)
{
    const QPointF way = Outwards(side);
    const QPointF outer = onSide + way * StubLength;
    const QPointF middle = way.x() == 0
        ? onSide + way * (StubLength / 2) + QPointF(label.width() / 2 + 3, 0)
        : onSide + QPointF(way.x() * (label.width() / 2 + 2), -(label.height() / 2 + 2));
    const QRectF beside(middle - QPointF(label.width() / 2, label.height() / 2), label);
    return inwards ? Stub{outer, onSide, beside} : Stub{onSide, outer, beside};
}

// What a stub may cover: its line, head and label.
QRectF ExtentOf(const Stub& stub)
{
    return QRectF(stub.From, stub.To).normalized().adjusted(-ArrowHead, -ArrowHead, ArrowHead, ArrowHead) | stub.Label;
}

// Room texts are left out where they would be too small to read, which is what
// makes a picture of a big map quick to paint.
constexpr double SmallestReadablePixels = 4;

// How far the marks beside a box may reach out of it: a stub and the longest
// label of room numbers below 2^32.
constexpr double MarkReach = StubLength + 200;

} // namespace

MapPicture::MapPicture(const rooms::RoomList& list, const LayoutBudget& budget)
{
    const std::vector<const rooms::Tsoba*> maze = mapcheck::RoomsInOrder(list);
    layout_ = LayOutMap(maze, budget);
    Show(maze);
}

MapPicture::MapPicture(const rooms::RoomList& list, MapLayout layout) : layout_(std::move(layout))
{
    Show(mapcheck::RoomsInOrder(list));
}

void MapPicture::Show(const std::vector<const rooms::Tsoba*>& maze)
{
    const std::vector<bool> reached = mapcheck::ReachableFromFirst(maze);
    // As the check names them: traps only while the final room can be reached.
    const std::vector<std::uint8_t> leadsOut = mapcheck::LeadsToFinal(mapcheck::ExitsInto(maze));
    const bool winnable = !maze.empty() && reached.back();
    rooms_.resize(maze.size());
    for (std::size_t index = 0; index < maze.size(); ++index) {
        ShownRoom& shown = rooms_[index];
        const rooms::Tsoba& room = *maze[index];
        shown.Description = FirstLine(room.Description);
        shown.Reachable = reached[index];
        shown.Trap = winnable && reached[index] && leadsOut[index] == 0;
        for (std::size_t side = 0; side < shown.Exits.size(); ++side) {
            const std::int64_t exit = rooms::Exit(room, rooms::Directions[side]);
            ShownExit& arrow = shown.Exits[side];
            arrow.Target = exit;
            if (exit == 0)
                arrow.Kind = ExitKind::None;
            else if (!mapcheck::NamesRoom(exit, maze.size()))
                arrow.Kind = ExitKind::NoRoom;
            else if (mapcheck::HasExitTo(*maze[static_cast<std::size_t>(exit - 1)], static_cast<std::int64_t>(index + 1)))
                arrow.Kind = ExitKind::BothWays;
            else
                arrow.Kind = ExitKind::OneWay;
        }
    }
    for (std::int64_t room = 1; room <= RoomCount(); ++room)
        bounds_ |= BoxOf(room);
    bounds_.adjust(-Margin, -Margin, Margin, Margin);
    NoteArrivals();
    Index();
}

bool MapPicture::IsLine(std::int64_t room, std::size_t side) const
{
    const ShownExit& exit = rooms_[static_cast<std::size_t>(room - 1)].Exits[side];
    return (exit.Kind == ExitKind::BothWays || exit.Kind == ExitKind::OneWay) && exit.Target != room
        && !LeadsFar(room, side);
}

bool MapPicture::LeadsFar(std::int64_t room, std::size_t side) const
{
    const ShownExit& exit = rooms_[static_cast<std::size_t>(room - 1)].Exits[side];
    if (exit.Kind == ExitKind::None || exit.Kind == ExitKind::NoRoom || exit.Target == room)
        return false;
    const QPointF from = BoxOf(room).center();
    const QPointF to = BoxOf(exit.Target).center();
    return std::abs(to.x() - from.x()) > FarthestLinePlaces * GridStepX
        || std::abs(to.y() - from.y()) > FarthestLinePlaces * GridStepY;
}

void MapPicture::NoteArrivals()
{
    for (std::int64_t room = 1; room <= RoomCount(); ++room)
        for (std::size_t side = 0; side < rooms::Directions.size(); ++side) {
            if (!LeadsFar(room, side))
                continue;
            ++farExits_;
            const ShownExit& exit = rooms_[static_cast<std::size_t>(room - 1)].Exits[side];
            if (exit.Kind != ExitKind::OneWay)
                continue; // the exit back names this room at the other end
            // It arrives at the side facing the way it went.
            Arrivals& arrivals = rooms_[static_cast<std::size_t>(exit.Target - 1)].Arriving[(side + 2) % 4];
            if (arrivals.From == 0)
                arrivals.From = static_cast<std::uint32_t>(room);
            else
                ++arrivals.Others;
        }
}

void MapPicture::Index()
{
    std::vector<BoxIndex::Entry> rooms;
    std::vector<BoxIndex::Entry> lines;
    rooms.reserve(rooms_.size());
    for (std::int64_t room = 1; room <= RoomCount(); ++room) {
        rooms.push_back({BoxOf(room).adjusted(-MarkReach, -MarkReach, MarkReach, MarkReach),
                         static_cast<std::uint32_t>(room - 1)});
        for (std::size_t side = 0; side < rooms::Directions.size(); ++side)
            if (IsLine(room, side))
                lines.push_back({LineExtent(room, side), static_cast<std::uint32_t>((room - 1) * 4 + side)});
    }
    roomIndex_ = BoxIndex(std::move(rooms));
    lineIndex_ = BoxIndex(std::move(lines));
}

rooms::RoomExits MapPicture::ExitsOf(std::int64_t room) const
{
    rooms::RoomExits exits{};
    const ShownRoom& shown = rooms_[static_cast<std::size_t>(room - 1)];
    for (std::size_t side = 0; side < exits.size(); ++side)
        exits[side] = shown.Exits[side].Target;
    return exits;
}

const QString& MapPicture::DescriptionOf(std::int64_t room) const
{
    return rooms_[static_cast<std::size_t>(room - 1)].Description;
}

QRectF MapPicture::SetDescription(std::int64_t room, const std::string& description)
{
    rooms_[static_cast<std::size_t>(room - 1)].Description = FirstLine(description);
    return BoxOf(room);
}

QRectF MapPicture::BoxOf(std::int64_t room) const
{
    const Place& place = layout_.Places[static_cast<std::size_t>(room - 1)];
    return {place.X - RoomWidth / 2, place.Y - RoomHeight / 2, RoomWidth, RoomHeight};
}

std::int64_t MapPicture::RoomAt(QPointF point) const
{
    std::vector<std::uint32_t> near;
    roomIndex_.Find(QRectF(point, point), near);
    for (const std::uint32_t index : near)
        if (BoxOf(index + 1).contains(point))
            return index + 1;
    return 0;
}

void MapPicture::Paint(QPainter& painter, const QRectF& area, std::int64_t current) const
{
    PainterCanvas canvas(painter);
    Paint(canvas, area, current);
}

void MapPicture::Paint(PictureCanvas& canvas, const QRectF& area, std::int64_t current) const
{
    // Lines below the marks, marks below the rooms, each in room order, whatever
    // order the index finds them in.
    std::vector<std::uint32_t> near, lines;
    roomIndex_.Find(area, near);
    lineIndex_.Find(area, lines);
    std::sort(near.begin(), near.end());
    std::sort(lines.begin(), lines.end());
    for (const std::uint32_t line : lines)
        if (LineExtent(line / 4 + 1, line % 4).intersects(area))
            PaintLine(canvas, line / 4 + 1, line % 4);
    for (const std::uint32_t index : near)
        PaintMarks(canvas, area, index + 1);
    for (const std::uint32_t index : near)
        if (BoxOf(index + 1).adjusted(-2, -2, 2, 2).intersects(area))
            PaintRoom(canvas, index + 1, index + 1 == current);
}

QRectF MapPicture::LineExtent(std::int64_t room, std::size_t side) const
{
    const ShownExit& exit = rooms_[static_cast<std::size_t>(room - 1)].Exits[side];
    const QPointF from = SideOf(BoxOf(room), side);
    const QPointF bend = from + Outwards(side) * (ArrowHead * 2);
    const QPointF to = BorderTowards(BoxOf(exit.Target), bend);
    // Not QRectF::united: it leaves out a rectangle of no width, as the bend's is.
    return QPolygonF{from, bend, to}.boundingRect().adjusted(-ArrowHead, -ArrowHead, ArrowHead, ArrowHead);
}

void MapPicture::PaintLine(PictureCanvas& canvas, std::int64_t room, std::size_t side) const
{
    const ShownExit& exit = rooms_[static_cast<std::size_t>(room - 1)].Exits[side];
    // Out of its side first, then to the target, so that the direction shows.
    const QPointF from = SideOf(BoxOf(room), side);
    const QPointF bend = from + Outwards(side) * (ArrowHead * 2);
    const QPointF to = BorderTowards(BoxOf(exit.Target), bend);
    QPen pen(exit.Kind == ExitKind::OneWay ? OneWayColour : Qt::black, 1.5);
    // Dashes smaller than a few pixels would not show, only cost.
    if (exit.Kind == ExitKind::OneWay && canvas.Scale() * 6 * pen.widthF() >= SmallestReadablePixels)
        pen.setStyle(Qt::DashLine);
    PaintArrow(canvas, {from, bend, to}, pen);
}

void MapPicture::PaintMarks(PictureCanvas& canvas, const QRectF& area, std::int64_t room) const
{
    const ShownRoom& shown = rooms_[static_cast<std::size_t>(room - 1)];
    const QRectF box = BoxOf(room);
    const QFontMetricsF metrics(canvas.Font());
    const bool readable = metrics.height() * canvas.Scale() >= SmallestReadablePixels;
    const auto paintStub = [&](QPointF onSide, std::size_t side, bool inwards, QPen pen, const QString& label) {
        const QSizeF size = readable ? QSizeF(metrics.horizontalAdvance(label) + 2, metrics.height()) : QSizeF();
        const Stub stub = StubAt(onSide, side, inwards, size);
        if (!ExtentOf(stub).intersects(area))
            return;
        if (pen.style() == Qt::DashLine && canvas.Scale() * 6 * pen.widthF() < SmallestReadablePixels)
            pen.setStyle(Qt::SolidLine);
        PaintArrow(canvas, {stub.From, stub.To}, pen);
        if (readable)
            canvas.Text(stub.Label, Qt::AlignVCenter, label, false, pen.color());
    };
    for (std::size_t side = 0; side < rooms::Directions.size(); ++side) {
        const ShownExit& exit = shown.Exits[side];
        const QPointF from = SideOf(box, side);
        if (exit.Target == room) {
            // A loop out of that side and back into it.
            const QPointF along = QPointF(-Outwards(side).y(), Outwards(side).x()) * (LoopLength / 2);
            const QPointF out = Outwards(side) * LoopLength;
            const QPolygonF loop{from - along, from - along + out, from + along + out, from + along};
            if (loop.boundingRect().adjusted(-ArrowHead, -ArrowHead, ArrowHead, ArrowHead).intersects(area))
                PaintArrow(canvas, loop, QPen(Qt::black, 1.5));
        } else if (exit.Kind == ExitKind::NoRoom) {
            paintStub(from, side, false, QPen(NoRoomColour, 2), QStringLiteral("%1?").arg(exit.Target));
        } else if (LeadsFar(room, side)) {
            QPen pen(FarColour, 2);
            if (exit.Kind == ExitKind::OneWay)
                pen.setStyle(Qt::DashLine);
            paintStub(from, side, false, pen, QString::number(exit.Target));
        }
        const Arrivals& arrivals = shown.Arriving[side];
        if (arrivals.From != 0)
            paintStub(ArrivalAt(box, side), side, true, QPen(FarColour, 2, Qt::DashLine),
                      arrivals.Others == 0 ? QString::number(arrivals.From)
                                           : QStringLiteral("%1 +%2").arg(arrivals.From).arg(arrivals.Others));
    }
}

void MapPicture::PaintRoom(PictureCanvas& canvas, std::int64_t room, bool current) const
{
    const ShownRoom& shown = rooms_[static_cast<std::size_t>(room - 1)];
    const QRectF box = BoxOf(room);
    const bool first = room == 1;
    const bool final = room == RoomCount();
    QPen frame(Qt::black, 1);
    if (!shown.Reachable)
        frame.setStyle(Qt::DashLine);
    if (first)
        frame = QPen(FirstFrame, 4);
    if (final)
        frame = QPen(FinalFrame, 4);
    canvas.Box(box, frame, current ? CurrentFill : shown.Trap ? TrapFill : shown.Reachable ? RoomFill : UnreachableFill);
    if (final)
        canvas.Box(box.adjusted(5, 5, -5, -5), QPen(FinalFrame, 1.5), Qt::transparent);
    const QFont font = canvas.Font();
    if (QFontMetricsF(font).height() * canvas.Scale() < SmallestReadablePixels)
        return;
    const QRectF text = box.adjusted(8, 6, -8, -6);
    canvas.Text(text, Qt::AlignTop, QString::number(room), true, Qt::black);
    canvas.Text(text, Qt::AlignBottom, QFontMetricsF(font).elidedText(shown.Description, Qt::ElideRight, text.width()),
                false, Qt::black);
}

} // namespace editor
