/*
 * Works out once what a map's picture shows and paints it on request. The constructor takes the
 * places from LayOutMap, sorts every exit into a kind and joins the boxes into the bounds;
 * painting only reads these. Paint leaves out what lies outside the asked area, and RoomAt tests
 * the same boxes that are painted, so a point finds the room seen there. Room numbers count from
 * one, so the vectors are indexed by the number less one.
 */
#include "editor/picture/map_picture.h"

#include "mapcheck/directions.h"
#include "mapcheck/map_graph.h"
#include "runtime/ansi.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace editor {

namespace {

// How far an exit to no room reaches out of its box.
constexpr double StubLength = 40;
// How far an exit into its own room loops out of its box, and how wide.
constexpr double LoopLength = 24;
// Wider than a stub (40) or a loop (24) reaches, so those at the outermost boxes stay inside the
// bounds.
constexpr double Margin = 60;
constexpr double ArrowHead = 9;

const QColor RoomFill(255, 250, 225);
const QColor UnreachableFill(210, 210, 210);
const QColor CurrentFill(170, 205, 255);
const QColor FirstFrame(0, 140, 0);
const QColor FinalFrame(200, 0, 0);
const QColor OneWayColour(190, 100, 0);
const QColor NoRoomColour(220, 0, 0);

// Converts byte by byte up to the first line break; a description that is empty or begins with a
// break gives an empty text.
QString FirstLine(const std::string& description)
{
    std::string utf8;
    for (const char byte : description) {
        if (byte == '\r' || byte == '\n')
            break;
        const char32_t character = runtime::AnsiToUnicode(static_cast<unsigned char>(byte));
        // The test is on the Unicode character, not on the byte, because bytes from 0x80 to 0x9F
        // can be letters in an ANSI code page. A control character becomes a space.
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
    // The smaller factor belongs to the border met first. For a box of 132 by 60 and a delta of
    // (264, 60) the factors are 0.25 and 0.5, so the point lies at (66, 15) from the centre, on
    // the right side. The huge number replaces a division by zero on a straight line, and the
    // limit of 1 below keeps a point already inside the box where it is.
    const double scale = std::min(delta.x() != 0 ? box.width() / 2 / std::abs(delta.x()) : 1e300,
                                  delta.y() != 0 ? box.height() / 2 / std::abs(delta.y()) : 1e300);
    return centre + delta * std::min(scale, 1.0);
}

void PaintArrow(QPainter& painter, QPointF from, QPointF to)
{
    painter.drawLine(from, to);
    // Runs from the tip backwards, so its unit vector points to where the head's two rear corners
    // lie. An arrow going east to (100, 0) gets them at (91, -4.5) and (91, 4.5).
    const QLineF line(to, from);
    if (line.length() < 1)
        return;
    const QLineF unit = line.unitVector();
    const QPointF back = (unit.p2() - unit.p1()) * ArrowHead;
    const QPointF side(-back.y() / 2, back.x() / 2);
    painter.save();
    // A pen made from colour and width alone is solid, so the head of a dashed line gets an
    // unbroken outline; restore gives the caller its own pen back.
    painter.setPen(QPen(painter.pen().color(), painter.pen().widthF()));
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(QPolygonF{to, to + back + side, to + back - side});
    painter.restore();
}

} // namespace

MapPicture::MapPicture(const rooms::RoomList& list, std::size_t mostBlocksLaidOut)
{
    const std::vector<const rooms::Tsoba*> maze = mapcheck::RoomsInOrder(list);
    layout_ = LayOutMap(maze, mostBlocksLaidOut);
    const std::vector<bool> reached = mapcheck::ReachableFromFirst(maze);
    rooms_.resize(maze.size());
    for (std::size_t index = 0; index < maze.size(); ++index) {
        ShownRoom& shown = rooms_[index];
        const rooms::Tsoba& room = *maze[index];
        shown.Description = FirstLine(room.Description);
        shown.Reachable = reached[index];
        for (std::size_t side = 0; side < shown.Exits.size(); ++side) {
            const std::int64_t exit = rooms::Exit(room, rooms::Directions[side]);
            ShownExit& arrow = shown.Exits[side];
            // Kept even when no such room exists, because the stub is labelled with the number.
            arrow.Target = exit;
            // The order matters: zero means no exit, and only a number that names a room may be
            // used as an index into maze. For room 3 with an exit to 8, the last test asks room 8
            // about an exit to 3.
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
}

// Room must be from 1 to RoomCount(); exits of kind NoRoom must not be passed on to here.
QRectF MapPicture::BoxOf(std::int64_t room) const
{
    const Place& place = layout_.Places[static_cast<std::size_t>(room - 1)];
    return {place.X - RoomWidth / 2, place.Y - RoomHeight / 2, RoomWidth, RoomHeight};
}

std::int64_t MapPicture::RoomAt(QPointF point) const
{
    // Tries the boxes in order of number; 0, which is no room's number, means that the point hit
    // none.
    for (std::int64_t room = 1; room <= RoomCount(); ++room)
        if (BoxOf(room).contains(point))
            return room;
    return 0;
}

void MapPicture::Paint(QPainter& painter, const QRectF& area, std::int64_t current) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The lines come first so that the filled boxes cover whatever runs beneath them. PaintExit
    // makes its own test of the area, as a line can cross it while both of its rooms lie outside.
    for (std::int64_t room = 1; room <= RoomCount(); ++room)
        for (std::size_t side = 0; side < rooms::Directions.size(); ++side)
            PaintExit(painter, area, room, side);
    for (std::int64_t room = 1; room <= RoomCount(); ++room)
        if (BoxOf(room).intersects(area))
            PaintRoom(painter, room, room == current);
}

void MapPicture::PaintExit(QPainter& painter, const QRectF& area, std::int64_t room, std::size_t side) const
{
    const ShownExit& exit = rooms_[static_cast<std::size_t>(room - 1)].Exits[side];
    if (exit.Kind == ExitKind::None)
        return;
    const QPointF from = SideOf(BoxOf(room), side);
    if (exit.Target == room) {
        // A loop out of that side and back into it.
        const QPointF along = QPointF(-Outwards(side).y(), Outwards(side).x()) * (LoopLength / 2);
        const QPointF out = Outwards(side) * LoopLength;
        // On the east side, relative to its middle, the points are (0, -12), (24, -12), (24, 12)
        // and (0, 12). The first three are joined plainly and the last leg is the arrow.
        const QPolygonF loop{from - along, from - along + out, from + along + out, from + along};
        if (!loop.boundingRect().adjusted(-2, -2, 2, 2).intersects(area))
            return;
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawPolyline(loop.first(3));
        PaintArrow(painter, loop[2], loop[3]);
        return;
    }
    if (exit.Kind == ExitKind::NoRoom) {
        const QPointF to = from + Outwards(side) * StubLength;
        // A stub is straight, so its rectangle has no width or no height, and Qt lets such a
        // rectangle intersect nothing; it has to be widened before the test.
        if (!QRectF(from, to).normalized().adjusted(-30, -30, 30, 30).intersects(area))
            return;
        painter.setPen(QPen(NoRoomColour, 2));
        PaintArrow(painter, from, to);
        painter.drawText(QRectF(to.x() - 40, to.y() - 20, 80, 40), Qt::AlignCenter,
                         QStringLiteral("%1?").arg(exit.Target));
        return;
    }
    const QRectF target = BoxOf(exit.Target);
    // Out of its side first, then to the target, so that the direction shows.
    const QPointF bend = from + Outwards(side) * (ArrowHead * 2);
    // Ending at the border rather than the centre keeps the arrow head from being covered by the
    // target's box, which is painted later.
    const QPointF to = BorderTowards(target, bend);
    if (!QRectF(from, to).normalized().united(QRectF(bend, bend)).adjusted(-2, -2, 2, 2).intersects(area))
        return;
    QPen pen(exit.Kind == ExitKind::OneWay ? OneWayColour : Qt::black, 1.5);
    if (exit.Kind == ExitKind::OneWay)
        pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(from, bend);
    PaintArrow(painter, bend, to);
}

void MapPicture::PaintRoom(QPainter& painter, std::int64_t room, bool current) const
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
    // The last frame set wins, so the only room of a one-room map gets the final frame. A first or
    // final room that cannot be reached loses its dashes and shows it by the fill alone, unless it
    // is current.
    if (final)
        frame = QPen(FinalFrame, 4);
    painter.setPen(frame);
    painter.setBrush(current ? CurrentFill : shown.Reachable ? RoomFill : UnreachableFill);
    painter.drawRect(box);
    if (final) {
        painter.setPen(QPen(FinalFrame, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(5, 5, -5, -5));
    }
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QRectF text = box.adjusted(8, 6, -8, -6);
    painter.drawText(text, Qt::AlignTop | Qt::AlignHCenter, QString::number(room));
    font.setBold(false);
    painter.setFont(font);
    // Measured after bold is switched off, with the font that draws the description, so that the
    // shortened text fits the 132 - 16 = 116 units.
    const QFontMetricsF metrics(font);
    painter.drawText(text, Qt::AlignBottom | Qt::AlignHCenter,
                     metrics.elidedText(shown.Description, Qt::ElideRight, text.width()));
}

} // namespace editor
