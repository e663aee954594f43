#include "mappicture/map_picture.h"

#include "mapcheck/map_graph.h"
#include "mapcheck/map_walks.h"
#include "mappicture/headroom.h"
#include "mappicture/picture_canvas.h"
#include "rooms/room.h"
#include "rooms/room_editing.h"
#include "runtime/ansi.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <unordered_set>
#include <utility>

namespace mappicture {

namespace {

// How far an exit to no room or far away reaches out of its box.
constexpr double StubLength = 26;
// How far an exit into its own room loops out of its box, and how wide.
constexpr double LoopLength = 24;
// Blank border around all the boxes. It is part of bounds_, so OnTheEdge has to take it off again
// before comparing a box with the outermost boxes.
constexpr double Margin = 60;
// Length of an arrow's head. It also pads every line and stub extent, because a head is wider than
// the line it ends.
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
// What the walkthroughs never reached.
const QColor NeverTakenColour(150, 150, 150);
const QColor HatchColour(110, 110, 110);
constexpr double HatchStep = 10;

// Lines across a box, rising to the right a step apart: a mark that shows
// without its colour, under the room's texts.
void Hatch(PictureCanvas& canvas, const QRectF& box)
{
    const QPen pen(HatchColour, 1);
    for (double sum = box.left() + box.top() + HatchStep; sum < box.right() + box.bottom(); sum += HatchStep) {
        // The points of x + y = sum inside the box.
        const double left = std::max(box.left(), sum - box.bottom());
        const double right = std::min(box.right(), sum - box.top());
        canvas.Lines({QPointF(left, sum - left), QPointF(right, sum - right)}, pen);
    }
}

// More of a first line than any box shows; the rest is never made into text.
constexpr std::size_t LongestShownStart = 256;

QString FirstLine(const std::string& description)
{
    std::string utf8;
    for (const char byte : std::string_view(description).substr(0, LongestShownStart)) {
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
    // Picture coordinates grow downwards, so north is minus y.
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
    // A point at the very centre has no direction, and both divisions below would be skipped.
    if (delta.isNull())
        return centre;
    // The smaller ratio is the border met first. For a 132 x 60 box and a point 200 right and 100
    // down, the ratios are 0.33 and 0.3, so the line leaves through the bottom at (60, 30) from
    // the centre. The huge value stands in for a division by zero on an upright or level line.
    const double scale = std::min(delta.x() != 0 ? box.width() / 2 / std::abs(delta.x()) : 1e300,
                                  delta.y() != 0 ? box.height() / 2 / std::abs(delta.y()) : 1e300);
    // The cap at 1 keeps a point that lies inside the box where it is, instead of pushing it out
    // to the border.
    return centre + delta * std::min(scale, 1.0);
}

// Where an arrival from far away meets a side: off its middle, where exits leave.
QPointF ArrivalAt(const QRectF& box, std::size_t side)
{
    const QPointF way = Outwards(side);
    // Runs along the side, not out of it. The absolute values taken below make the shift go right
    // or down on either of two opposite sides: 46.2 units on the north and south sides of a room's
    // box, 21 on the west and east.
    const QPointF along(-way.y() * box.width() * 0.35, way.x() * box.height() * 0.35);
    return SideOf(box, side) + QPointF(std::abs(along.x()), std::abs(along.y()));
}

// The line's last point gets the head.
void PaintArrow(PictureCanvas& canvas, const QPolygonF& line, const QPen& pen)
{
    // The line needs at least two points, since the last two give the head its direction.
    canvas.Lines(line, pen);
    const QPointF to = line.last();
    // Runs backwards from the tip. A last piece shorter than one unit has no usable direction and
    // gets no head.
    const QLineF last(to, line[line.size() - 2]);
    if (last.length() < 1)
        return;
    const QLineF unit = last.unitVector();
    // The head is ArrowHead long, and the side offset of half that to either hand makes it as wide
    // as it is long.
    const QPointF back = (unit.p2() - unit.p1()) * ArrowHead;
    const QPointF side(-back.y() / 2, back.x() / 2);
    canvas.Filled(QPolygonF{to, to + back + side, to + back - side}, pen.color());
}

// A short arrow from a side, or into it, with a room number beside it: to
// the right of an arrow up or down, above one across, clear of the box, so
// that the stubs of two neighbours facing each other fit between them.
struct Stub {
    // The head is painted at To, so an arriving stub has its outer end in From.
    QPointF From, To;
    QRectF Label;
};

// Inwards only swaps the ends; the label lies in the same spot either way. Beside an upright stub
// its left edge is 3 units right of the line, and beside a level one it starts 2 units out from
// the box and ends 2 units above the line.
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
    // Normalized because a stub may run left or up, which gives a negative size. The padding also
    // gives a straight stub's rectangle some breadth, without which it would intersect nothing.
    return QRectF(stub.From, stub.To).normalized().adjusted(-ArrowHead, -ArrowHead, ArrowHead, ArrowHead) | stub.Label;
}

// How far the marks beside a box may reach out of it: a stub and the longest
// label of room numbers below 2^32.
constexpr double MarkReach = StubLength + 200;


constexpr std::uint32_t Gone = static_cast<std::uint32_t>(-1);
// Steps of a walk to a room it cannot reach.
constexpr std::uint32_t Unreached = mapcheck::NoWalk;

// The walk that steps counts could only have grown longer (a room left the
// map): the rooms of starts may have lost the way they were reached by.
// behind(room, visit) visits the rooms a room's steps can come from, ahead
// the rooms whose steps can come from it. Every room left without a way as
// short as before is walked again from the rooms that kept theirs, so the
// work is what the edit changed and not the map; the steps are those a whole
// walk would count.
template <typename Behind, typename Ahead>
void WalkAgainWhereLost(std::vector<std::uint32_t>& steps, const std::vector<std::size_t>& starts, Behind behind,
                        Ahead ahead)
{
    using Entry = std::pair<std::uint32_t, std::size_t>; // steps, room
    using Nearest = std::priority_queue<Entry, std::vector<Entry>, std::greater<>>;
    // Nearest first: whether a room kept its way is known for every room one step nearer.
    Nearest toDecide;
    std::unordered_set<std::size_t> seen, lost;
    std::vector<std::size_t> order;
    for (const std::size_t start : starts)
        if (steps[start] != Unreached && steps[start] != 0 && seen.insert(start).second)
            toDecide.push({steps[start], start});
    while (!toDecide.empty()) {
        const auto [distance, room] = toDecide.top();
        toDecide.pop();
        bool kept = false;
        behind(room, [&](std::size_t from) { kept = kept || (steps[from] + 1 == distance && !lost.contains(from)); });
        if (kept)
            continue;
        lost.insert(room);
        order.push_back(room);
        ahead(room, [&](std::size_t next) {
            if (steps[next] == distance + 1 && seen.insert(next).second)
                toDecide.push({distance + 1, next});
        });
    }
    for (const std::size_t room : order)
        steps[room] = Unreached;
    Nearest toWalk;
    for (const std::size_t room : order) {
        behind(room, [&](std::size_t from) {
            if (steps[from] != Unreached)
                steps[room] = std::min(steps[room], steps[from] + 1);
        });
        if (steps[room] != Unreached)
            toWalk.push({steps[room], room});
    }
    while (!toWalk.empty()) {
        const auto [distance, room] = toWalk.top();
        toWalk.pop();
        if (distance != steps[room])
            continue;
        ahead(room, [&](std::size_t next) {
            if (lost.contains(next) && distance + 1 < steps[next]) {
                steps[next] = distance + 1;
                toWalk.push({distance + 1, next});
            }
        });
    }
}

// Room texts are left out where they would be too small to read, which is what
// makes a picture of a big map quick to paint.
constexpr double SmallestReadablePixels = 4;

} // namespace

// Lays the map out anew before showing it; the other constructor takes places that are already
// known.
MapPicture::MapPicture(const rooms::RoomList& list, const LayoutBudget& budget)
{
    const std::vector<const rooms::Tsoba*> maze = mapcheck::RoomsInOrder(list);
    layout_ = LayOutMap(maze, budget);
    Show(maze);
}

// The layout must hold one place for each room of the list, in the same order, as Show reads
// Places by room index without checking.
MapPicture::MapPicture(const rooms::RoomList& list, MapLayout layout) : layout_(std::move(layout))
{
    Show(mapcheck::RoomsInOrder(list));
}

void MapPicture::Show(const std::vector<const rooms::Tsoba*>& maze)
{
    ReserveWithHeadroom(rooms_, maze.size());
    ReserveWithHeadroom(layout_.Places, maze.size());
    ReserveWithHeadroom(stepsFromFirst_, maze.size());
    ReserveWithHeadroom(stepsToFinal_, maze.size());
    rooms_.resize(maze.size());
    for (std::size_t index = 0; index < maze.size(); ++index) {
        rooms_[index].Description = FirstLine(maze[index]->Description);
        SetExits(index, *maze[index]);
    }
    for (std::int64_t room = 1; room <= RoomCount(); ++room)
        ShowKinds(room);
    WalkAll();
    bounds_ = EveryBox().adjusted(-Margin, -Margin, Margin, Margin);
    NoteArrivals();
    Index();
}

// Writes the targets only. Kind keeps its old value until ShowKinds runs for the room, so anything
// that reads kinds has to wait for that.
void MapPicture::SetExits(std::size_t index, const rooms::Tsoba& room)
{
    for (std::size_t side = 0; side < rooms::Directions.size(); ++side)
        rooms_[index].Exits[side].Target = rooms::Exit(room, rooms::Directions[side]);
}

// Sorts the room's four exits by whether they lead anywhere and whether the target has any exit
// back, on whichever side. An exit into its own room finds itself as the way back and counts as
// BothWays.
void MapPicture::ShowKinds(std::int64_t room)
{
    for (ShownExit& arrow : rooms_[static_cast<std::size_t>(room - 1)].Exits) {
        const std::int64_t exit = arrow.Target;
        // Indexes the target's exits, so it may be called only once the exit is known to name a
        // room.
        const auto back = [&] {
            for (const ShownExit& other : rooms_[static_cast<std::size_t>(exit - 1)].Exits)
                if (other.Target == room)
                    return true;
            return false;
        };
        if (exit == 0)
            arrow.Kind = ExitKind::None;
        else if (!mapcheck::NamesRoom(exit, rooms_.size()))
            arrow.Kind = ExitKind::NoRoom;
        else
            arrow.Kind = back() ? ExitKind::BothWays : ExitKind::OneWay;
    }
}

// Gives the target as an index, or rooms_.size() when the exit leads to no room; callers test the
// result against the size before using it.
std::size_t MapPicture::TargetOf(std::size_t index, std::size_t side) const
{
    const std::int64_t exit = rooms_[index].Exits[side].Target;
    return mapcheck::NamesRoom(exit, rooms_.size()) ? static_cast<std::size_t>(exit - 1) : rooms_.size();
}

auto MapPicture::ExitTargets() const
{
    return [this](std::size_t index, const auto& take) {
        for (std::size_t side = 0; side < 4; ++side)
            if (const std::size_t next = TargetOf(index, side); next < rooms_.size())
                take(next);
    };
}

bool MapPicture::Reached(std::size_t index) const
{
    return stepsFromFirst_[index] != Unreached;
}

bool MapPicture::IsTrap(std::int64_t room) const
{
    const auto index = static_cast<std::size_t>(room - 1);
    return room >= 1 && room <= RoomCount()
        && mapcheck::IsTrap(Reached(index), stepsToFinal_[index] != Unreached, Reached(rooms_.size() - 1));
}

void MapPicture::WalkAll()
{
    WalkFromFirst();
    WalkToFinal();
}

void MapPicture::WalkFromFirst()
{
    changedAll_ = true;
    mapcheck::WalkFromFirst(stepsFromFirst_, rooms_.size(), ExitTargets());
}

void MapPicture::StepOnFromFirst(std::deque<std::size_t>& toVisit)
{
    // The rooms it reaches that it had not reached show it.
    std::vector<std::size_t> unreached;
    mapcheck::WalkOnFromFirst(stepsFromFirst_, toVisit, [&](std::size_t index, const auto& take) {
        ExitTargets()(index, [&](std::size_t next) {
            if (!Reached(next))
                unreached.push_back(next);
            take(next);
        });
    });
    for (const std::size_t index : unreached)
        if (Reached(index))
            NoteReached(index);
}

// Back from the final room over the rooms' exits as the picture shows them, since
// a layout to ask may not be there yet.
void MapPicture::WalkToFinal()
{
    changedAll_ = true;
    mapcheck::LinkTable links(rooms_.size());
    for (std::size_t index = 0; index < rooms_.size(); ++index)
        for (std::size_t side = 0; side < 4; ++side)
            if (const std::size_t next = TargetOf(index, side); next < rooms_.size())
                links[index][side] = static_cast<std::uint32_t>(next + 1);
    const mapcheck::ExitsInto into(links);
    mapcheck::WalkToFinal(stepsToFinal_, rooms_.size(), [&](std::size_t index, const auto& take) {
        for (const std::uint32_t from : into.Into(index + 1))
            take(from - 1);
    });
}

void MapPicture::StepBackToFinal(std::deque<std::size_t>& toVisit, const LiveLayout& layout)
{
    // The rooms found to lead to the final room that were not show it, as traps no more.
    std::vector<std::size_t> unreached;
    mapcheck::WalkBackToFinal(stepsToFinal_, toVisit, [&](std::size_t index, const auto& take) {
        for (const std::int64_t room : layout.RoomsLeadingTo(static_cast<std::int64_t>(index) + 1)) {
            const auto from = static_cast<std::size_t>(room - 1);
            if (stepsToFinal_[from] == Unreached)
                unreached.push_back(from);
            take(from);
        }
    });
    for (const std::size_t index : unreached)
        if (stepsToFinal_[index] != Unreached)
            NoteReached(index);
}

// The room at changed led to the rooms before and leads to its targets now. An
// exit added can only shorten walks, which spread from it; an exit taken away
// changes nothing when another way as short remains, and otherwise the walks
// are taken again whole.
void MapPicture::FollowWalks(std::size_t changed, const std::vector<std::size_t>& before, const LiveLayout& layout)
{
    // Expects the new targets in rooms_ already and the old ones in before. The walks from room 1
    // and the walks to the final room are then handled separately.
    const std::size_t count = rooms_.size();
    if (changed + 1 == count)
        return; // the final room's exits are never taken, and it is its own way out
    std::vector<std::size_t> now;
    for (std::size_t side = 0; side < 4; ++side)
        now.push_back(TargetOf(changed, side));
    // True for a room that the changed room led to before and leads to by no side now; an exit
    // merely moved to another side loses nothing.
    const auto gone = [&](std::size_t target) {
        return target < count && std::find(now.begin(), now.end(), target) == now.end();
    };
    // Still right after the edit: a shortest walk to a room does not pass through that room's own
    // exits.
    const std::uint32_t from = stepsFromFirst_[changed];
    bool again = false;
    // Losing an exit matters only if it gave the target its shortest walk, which means the target
    // is exactly one step further than the changed room.
    for (const std::size_t target : before)
        if (from != Unreached && gone(target) && stepsFromFirst_[target] == from + 1) {
            bool another = false;
            for (const std::int64_t room : layout.RoomsLeadingTo(static_cast<std::int64_t>(target) + 1)) {
                const auto other = static_cast<std::size_t>(room - 1);
                // Another room one step nearer keeps the target's walk as long as it was. The
                // final room does not count, as walks end there. An unreached room wraps to 0
                // here, which cannot match, since the target is at least one step away.
                another = another || (other + 1 != count && stepsFromFirst_[other] + 1 == stepsFromFirst_[target]);
            }
            again = again || !another;
        }
    // Lengthened walks cannot be mended by StepOnFromFirst, which only lowers steps, so they are
    // taken again from nothing.
    if (again) {
        WalkFromFirst();
    } else if (from != Unreached) {
        // Only targets that the new exits bring nearer start the spread; if there are none,
        // nothing is visited.
        std::deque<std::size_t> toVisit;
        for (const std::size_t target : now)
            if (target < count && from + 1 < stepsFromFirst_[target]) {
                stepsFromFirst_[target] = from + 1;
                toVisit.push_back(target);
            }
        StepOnFromFirst(toVisit);
    }
    // The best walk to the final room through the exits as they are now, or Unreached if none of
    // them leads there.
    std::uint32_t shortest = Unreached;
    for (const std::size_t target : now)
        if (target < count && stepsToFinal_[target] != Unreached)
            shortest = std::min(shortest, stepsToFinal_[target] + 1);
    const std::uint32_t back = stepsToFinal_[changed];
    bool lost = false;
    // Set when an exit taken away was one that gave the room its shortest walk to the final room.
    for (const std::size_t target : before)
        lost = lost || (gone(target) && stepsToFinal_[target] != Unreached && back == stepsToFinal_[target] + 1);
    // If the room was 5 steps away through an exit now gone, and another target is 4 steps away,
    // shortest is still 5 and nothing changes. A walk through the changed room itself cannot give
    // that false match, as it would be longer than 5.
    if (lost && shortest != back) {
        WalkToFinal();
    } else if (shortest < back) {
        // Set before the spread, because the rooms leading here take their steps from this value.
        stepsToFinal_[changed] = shortest;
        std::deque<std::size_t> toVisit{changed};
        StepBackToFinal(toVisit, layout);
    }
}

// The rooms whose drawing a move alters: the moved ones and those with an exit to them, whose
// lines end at the moved boxes. The result may hold a room twice.
std::vector<std::int64_t> MapPicture::Redrawn(const LiveLayout& layout, const std::vector<std::int64_t>& moved) const
{
    std::vector<std::int64_t> redrawn = moved;
    for (const std::int64_t room : moved)
        for (const std::int64_t from : layout.RoomsLeadingTo(room))
            redrawn.push_back(from);
    return redrawn;
}

void MapPicture::ExitsChanged(std::int64_t room, const rooms::Tsoba& now, const LiveLayout& layout,
                              const std::vector<std::int64_t>& moved)
{
    if (room < 1 || room > RoomCount())
        return;
    const auto index = static_cast<std::size_t>(room - 1);
    // The rooms its exits led to and lead to now: their ways back may differ.
    std::vector<std::int64_t> kinds{room};
    std::vector<std::size_t> before;
    for (std::size_t side = 0; side < 4; ++side) {
        kinds.push_back(rooms_[index].Exits[side].Target);
        kinds.push_back(rooms::Exit(now, rooms::Directions[side]));
        before.push_back(TargetOf(index, side));
    }
    std::vector<std::int64_t> changed = Redrawn(layout, moved);
    changed.push_back(room);
    const QRectF bounds = bounds_;
    const bool finalReached = Reached(rooms_.size() - 1);
    const std::vector<std::int64_t> touched = Touched(changed, kinds);
    std::vector<std::vector<Shape>> painted;
    for (const std::int64_t other : touched)
        painted.push_back(ShapesOf(other, true));
    SetExits(index, now);
    FollowWalks(index, before, layout);
    Follow(layout, changed, kinds);
    // Moved edges move every box in the view; the final room reached or not makes traps of others or none.
    if (bounds_ != bounds || Reached(rooms_.size() - 1) != finalReached)
        changedAll_ = true;
    for (std::size_t k = 0; k < touched.size(); ++k)
        NoteChanged(painted[k], ShapesOf(touched[k], true));
    // Reached or a trap, a room's box alone shows it.
    for (const std::int64_t other : reached_)
        NoteChanged({}, ShapesOf(other, false));
    reached_.clear();
}

std::vector<std::int64_t> MapPicture::Touched(const std::vector<std::int64_t>& redrawn,
                                              const std::vector<std::int64_t>& kinds) const
{
    // Besides themselves, where the rooms redrawn lead: the far exits arriving there change.
    std::vector<std::int64_t> touched = kinds;
    for (const std::int64_t room : redrawn)
        if (room >= 1 && room <= RoomCount()) {
            touched.push_back(room);
            for (const ShownExit& arrow : rooms_[static_cast<std::size_t>(room - 1)].Exits)
                touched.push_back(arrow.Target);
        }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    return touched;
}

namespace {

// Beyond this many areas an edit changed, painting the whole view costs less than finding them.
constexpr std::size_t MostAreasNoted = 4096;

} // namespace

void MapPicture::NoteReached(std::size_t index)
{
    if (!changesFont_ || changedAll_)
        return;
    reached_.push_back(static_cast<std::int64_t>(index) + 1);
    if (reached_.size() > MostAreasNoted)
        changedAll_ = true;
}

std::vector<MapPicture::Shape> MapPicture::ShapesOf(std::int64_t room, bool withLinesAndMarks) const
{
    if (!changesFont_ || changedAll_ || room < 1 || room > RoomCount())
        return {};
    RecordingCanvas canvas(*changesFont_);
    if (withLinesAndMarks) {
        for (std::size_t side = 0; side < rooms::Directions.size(); ++side)
            if (IsLine(room, side))
                PaintLine(canvas, room, side);
        PaintMarks(canvas, QRectF(-1e15, -1e15, 2e15, 2e15), room);
    }
    PaintRoom(canvas, room, false);
    return canvas.TakeShapes();
}

// What is in one of before and after and not in the other changed.
void MapPicture::NoteChanged(const std::vector<Shape>& before, std::vector<Shape> after)
{
    if (!changesFont_ || changedAll_)
        return;
    for (const Shape& shape : before)
        if (const auto same = std::find(after.begin(), after.end(), shape); same != after.end())
            after.erase(same);
        else
            changed_.push_back(shape.Area);
    for (const Shape& shape : after)
        changed_.push_back(shape.Area);
    if (changed_.size() > MostAreasNoted)
        changedAll_ = true;
}

void MapPicture::NoteChanges(const QFont& font)
{
    changesFont_ = font;
    changedAll_ = true;
}

std::optional<std::vector<QRectF>> MapPicture::TakeChanges()
{
    std::optional<std::vector<QRectF>> changes;
    if (!changedAll_)
        changes = std::move(changed_);
    // Unnoted, every edit may have changed any of it.
    changedAll_ = !changesFont_;
    changed_.clear();
    reached_.clear();
    return changes;
}

void MapPicture::Appended(const rooms::Tsoba& room, const LiveLayout& layout)
{
    changedAll_ = true; // another room is the final room
    rooms_.emplace_back();
    rooms_.back().Description = FirstLine(room.Description);
    SetExits(rooms_.size() - 1, room);
    layout_.Places.push_back(layout.Layout().Places[rooms_.size() - 1]);
    const std::vector<std::int64_t> redrawn = Redrawn(layout, {RoomCount()});
    // The room before is final no more: walks go on from it. Back from the new final room alone.
    const std::size_t last = rooms_.size() - 1;
    stepsFromFirst_.push_back(Unreached);
    if (last == 0) {
        WalkAll();
    } else {
        std::deque<std::size_t> toVisit;
        for (const std::int64_t from : redrawn)
            if (const auto index = static_cast<std::size_t>(from - 1); index < last && Reached(index)
                && stepsFromFirst_[index] + 1 < stepsFromFirst_[last]) {
                stepsFromFirst_[last] = stepsFromFirst_[index] + 1;
                toVisit.push_back(last);
            }
        if (Reached(last - 1))
            toVisit.push_back(last - 1);
        StepOnFromFirst(toVisit);
        stepsToFinal_.assign(rooms_.size(), Unreached);
        stepsToFinal_[last] = 0;
        toVisit = {last};
        StepBackToFinal(toVisit, layout);
    }
    std::vector<std::int64_t> kinds = redrawn;
    kinds.push_back(RoomCount());
    for (const ShownExit& arrow : rooms_.back().Exits)
        kinds.push_back(arrow.Target);
    Follow(layout, redrawn, std::move(kinds));
}

void MapPicture::LastRemoved(const LiveLayout& layout, const std::vector<std::int64_t>& redrawn)
{
    changedAll_ = true; // another room is the final room
    if (rooms_.empty())
        return;
    Reindex(RoomCount());
    std::vector<std::int64_t> kinds = redrawn;
    for (const ShownExit& arrow : rooms_.back().Exits)
        kinds.push_back(arrow.Target);
    const bool edge = OnTheEdge(BoxOf(RoomCount()));
    farExits_ -= rooms_.back().FarSides;
    rooms_.pop_back();
    layout_.Places.pop_back();
    WalkAll();
    Follow(layout, redrawn, std::move(kinds), edge);
}

void MapPicture::Deleted(std::int64_t room, const LiveLayout& layout, const std::vector<std::int64_t>& leading)
{
    changedAll_ = true; // the rooms after it show other numbers
    if (room < 1 || room > RoomCount())
        return;
    const auto index = static_cast<std::size_t>(room - 1);
    const bool edge = OnTheEdge(BoxOf(room));
    // Without room 1 or the final room, the walks start or end at another room.
    const bool ends = index == 0 || index + 1 == rooms_.size();
    const auto renumbered = [&](std::int64_t exit) { return rooms::RenumberedExit(exit, room); };
    std::vector<std::size_t> targets; // of the room deleted, as numbered after
    for (const ShownExit& arrow : rooms_[index].Exits)
        if (mapcheck::NamesRoom(arrow.Target, rooms_.size()) && arrow.Target != room)
            targets.push_back(static_cast<std::size_t>(renumbered(arrow.Target) - 1));
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    const std::uint32_t from = stepsFromFirst_[index], back = stepsToFinal_[index];
    farExits_ -= rooms_[index].FarSides;
    // Arrivals from the room deleted are noted again below, at its targets.
    const auto renumber = [&](ShownRoom& shown) {
        for (ShownExit& arrow : shown.Exits)
            arrow.Target = renumbered(arrow.Target);
        for (Arrivals& arrivals : shown.Arriving)
            arrivals.From -= arrivals.From > room ? 1 : 0;
    };
    // One pass over the rooms: those after it move down a place as they are renumbered.
    for (std::size_t other = 0; other < index; ++other)
        renumber(rooms_[other]);
    for (std::size_t other = index; other + 1 < rooms_.size(); ++other) {
        rooms_[other] = std::move(rooms_[other + 1]);
        renumber(rooms_[other]);
    }
    rooms_.pop_back();
    layout_.Places.erase(layout_.Places.begin() + (room - 1));
    stepsFromFirst_.erase(stepsFromFirst_.begin() + (room - 1));
    stepsToFinal_.erase(stepsToFinal_.begin() + (room - 1));
    RenumberEntries(static_cast<std::uint32_t>(index), -1);
    std::vector<std::int64_t> redrawn;
    for (const std::int64_t leader : leading)
        if (leader != room)
            redrawn.push_back(renumbered(leader));
    if (ends) {
        WalkAll();
    } else {
        const std::size_t final = rooms_.size() - 1;
        const auto leadingTo = [&](std::size_t index, auto visit) {
            for (const std::int64_t from : layout.RoomsLeadingTo(static_cast<std::int64_t>(index) + 1))
                visit(static_cast<std::size_t>(from - 1));
        };
        const auto targetsOf = [&](std::size_t index, auto visit) {
            for (std::size_t side = 0; side < 4; ++side)
                if (const std::size_t target = TargetOf(index, side); target < rooms_.size())
                    visit(target);
        };
        // From room 1 the final room's exits are never taken.
        std::vector<std::size_t> starts;
        if (from != Unreached)
            for (const std::size_t target : targets)
                if (stepsFromFirst_[target] == from + 1)
                    starts.push_back(target);
        WalkAgainWhereLost(
            stepsFromFirst_, starts,
            [&](std::size_t index, auto visit) {
                leadingTo(index, [&](std::size_t other) {
                    if (other != final)
                        visit(other);
                });
            },
            [&](std::size_t index, auto visit) {
                if (index != final)
                    targetsOf(index, visit);
            });
        starts.clear();
        if (back != Unreached)
            for (const std::int64_t leader : redrawn)
                if (stepsToFinal_[static_cast<std::size_t>(leader - 1)] == back + 1)
                    starts.push_back(static_cast<std::size_t>(leader - 1));
        WalkAgainWhereLost(stepsToFinal_, starts, targetsOf, leadingTo);
    }
    Follow(layout, redrawn, redrawn, edge);
    for (const std::size_t target : targets)
        NoteArrivalsAt(static_cast<std::int64_t>(target) + 1, layout);
}

void MapPicture::PutBack(std::int64_t room, const std::vector<const rooms::Tsoba*>& maze, const LiveLayout& layout,
                         const std::vector<std::int64_t>& moved)
{
    changedAll_ = true; // the rooms after it show other numbers
    if (room < 1 || room > RoomCount() + 1 || maze.size() != rooms_.size() + 1)
        return;
    const auto index = static_cast<std::size_t>(room - 1);
    rooms_.insert(rooms_.begin() + static_cast<std::ptrdiff_t>(index), ShownRoom{});
    rooms_[index].Description = FirstLine(maze[index]->Description);
    layout_.Places.insert(layout_.Places.begin() + static_cast<std::ptrdiff_t>(index), layout.Layout().Places[index]);
    stepsFromFirst_.insert(stepsFromFirst_.begin() + static_cast<std::ptrdiff_t>(index), Unreached);
    stepsToFinal_.insert(stepsToFinal_.begin() + static_cast<std::ptrdiff_t>(index), Unreached);
    // Every exit is as before the deletion: read back, as renumbering them again
    // could not tell which led here. Told edits give back only exits to the room;
    // any other change is followed by walking and noting the whole map again.
    std::vector<std::int64_t> leading = layout.RoomsLeadingTo(room);
    std::sort(leading.begin(), leading.end());
    bool followed = true;
    for (std::size_t other = 0; other < maze.size(); ++other) {
        ShownRoom& shown = rooms_[other];
        for (Arrivals& arrivals : shown.Arriving)
            if (arrivals.From >= room)
                ++arrivals.From;
        if (other == index) {
            SetExits(other, *maze[other]);
            continue;
        }
        std::array<std::int64_t, 4> raised{};
        for (std::size_t side = 0; side < raised.size(); ++side)
            raised[side] = shown.Exits[side].Target >= room ? shown.Exits[side].Target + 1 : shown.Exits[side].Target;
        SetExits(other, *maze[other]);
        for (std::size_t side = 0; side < raised.size(); ++side)
            if (const std::int64_t now = shown.Exits[side].Target; now != raised[side])
                followed = followed && raised[side] == 0 && now == room
                    && std::binary_search(leading.begin(), leading.end(), static_cast<std::int64_t>(other) + 1);
    }
    RenumberEntries(static_cast<std::uint32_t>(index), +1);
    if (!followed || index == 0 || index + 1 == rooms_.size())
        WalkAll();
    else
        WalkThroughPutBack(index, layout);
    const std::vector<std::int64_t> redrawn = Redrawn(layout, moved);
    std::vector<std::int64_t> changed = redrawn, kinds = redrawn;
    changed.push_back(room);
    kinds.push_back(room);
    for (const ShownExit& arrow : rooms_[index].Exits)
        kinds.push_back(arrow.Target);
    Follow(layout, changed, std::move(kinds));
    if (!followed)
        NoteArrivals();
}

// The room at index is back with its exits, and so are the exits that led to
// it: walks can only get shorter, through it.
void MapPicture::WalkThroughPutBack(std::size_t index, const LiveLayout& layout)
{
    // The room's own steps come first, from the best room leading to it, and only then spread on.
    // Unreached rooms are left out so that adding 1 does not wrap to 0.
    for (const std::int64_t room : layout.RoomsLeadingTo(static_cast<std::int64_t>(index) + 1))
        if (const auto from = static_cast<std::size_t>(room - 1); from + 1 != rooms_.size() && Reached(from))
            stepsFromFirst_[index] = std::min(stepsFromFirst_[index], stepsFromFirst_[from] + 1);
    if (Reached(index)) {
        std::deque<std::size_t> toVisit{index};
        StepOnFromFirst(toVisit);
    }
    // The same backwards: the best of its targets gives its distance to the final room, which then
    // passes to the rooms leading here.
    for (std::size_t side = 0; side < 4; ++side)
        if (const std::size_t target = TargetOf(index, side); target < rooms_.size() && stepsToFinal_[target] != Unreached)
            stepsToFinal_[index] = std::min(stepsToFinal_[index], stepsToFinal_[target] + 1);
    if (stepsToFinal_[index] != Unreached) {
        std::deque<std::size_t> toVisit{index};
        StepBackToFinal(toVisit, layout);
    }
}

void MapPicture::RenumberEntries(std::uint32_t index, int step)
{
    if (roomOfEntry_.empty()) {
        roomOfEntry_.resize(roomIndex_.Size());
        for (std::uint32_t entry = 0; entry < roomOfEntry_.size(); ++entry)
            roomOfEntry_[entry] = entry;
    }
    if (step < 0)
        for (std::uint32_t& entry : roomOfEntry_)
            entry = entry == index ? Gone : entry - (entry > index && entry != Gone ? 1 : 0);
    else
        for (std::uint32_t& entry : roomOfEntry_)
            entry += entry >= index && entry != Gone ? 1 : 0;
    if (step < 0) {
        std::erase_if(editedRooms_, [&](const BoxIndex::Entry& entry) { return entry.Id == index; });
        std::erase_if(editedLines_, [&](const BoxIndex::Entry& entry) { return entry.Id / 4 == index; });
        if (index < stale_.size())
            stale_.erase(stale_.begin() + index);
    } else {
        stale_.insert(stale_.begin() + std::min<std::size_t>(index, stale_.size()), false);
    }
    for (BoxIndex::Entry& entry : editedRooms_)
        if (entry.Id >= index)
            entry.Id += static_cast<std::uint32_t>(step);
    for (BoxIndex::Entry& entry : editedLines_)
        if (entry.Id / 4 >= index)
            entry.Id += static_cast<std::uint32_t>(4 * step);
}

// Whether the box touches the outline of all the boxes. Only then can its leaving make the picture
// smaller.
bool MapPicture::OnTheEdge(const QRectF& box) const
{
    const QRectF inner = bounds_.adjusted(Margin, Margin, -Margin, -Margin);
    return box.left() <= inner.left() || box.top() <= inner.top() || box.right() >= inner.right()
        || box.bottom() >= inner.bottom();
}

void MapPicture::Follow(const LiveLayout& live, const std::vector<std::int64_t>& redrawn,
                        std::vector<std::int64_t> kinds, bool shrinks)
{
    const MapLayout& layout = live.Layout();
    layout_.Blocks = layout.Blocks;
    for (const std::int64_t room : redrawn) {
        if (room < 1 || room > RoomCount())
            continue;
        Place& place = layout_.Places[static_cast<std::size_t>(room - 1)];
        const Place& now = layout.Places[static_cast<std::size_t>(room - 1)];
        // A box that moved off the picture's edge may leave it smaller.
        shrinks = shrinks || ((place.X != now.X || place.Y != now.Y) && OnTheEdge(BoxOf(room)));
        place = now;
    }
    for (const std::int64_t room : kinds)
        if (room >= 1 && room <= RoomCount())
            ShowKinds(room);
    if (shrinks || RoomCount() == 0) {
        bounds_ = EveryBox().adjusted(-Margin, -Margin, Margin, Margin);
    } else {
        for (const std::int64_t room : redrawn)
            if (room >= 1 && room <= RoomCount())
                bounds_ |= BoxOf(room).adjusted(-Margin, -Margin, Margin, Margin);
    }
    // Entries of rooms the edit left are out of date as well as those it moved.
    stale_.resize(std::max(stale_.size(), rooms_.size()), false);
    for (const std::int64_t room : redrawn)
        if (room >= 1 && room <= RoomCount())
            Reindex(room);
    // Far exits arrive where the rooms redrawn, those whose exits show anew and their targets stand.
    for (const std::int64_t room : Touched(redrawn, kinds))
        if (room >= 1 && room <= RoomCount())
            NoteArrivalsAt(room, live);
    // Each edit adds a few entries to search one by one; past a share of the map, the index is made anew.
    if (editedRooms_.size() > std::max<std::size_t>(1024, rooms_.size() / 16))
        Index();
}

void MapPicture::Reindex(std::int64_t room)
{
    const auto id = static_cast<std::uint32_t>(room - 1);
    if (stale_.size() <= id)
        stale_.resize(id + 1, false);
    // Edited entries for the room can exist only if it was marked before, so the search is spared
    // the first time.
    if (stale_[id]) {
        std::erase_if(editedRooms_, [&](const BoxIndex::Entry& entry) { return entry.Id == id; });
        std::erase_if(editedLines_, [&](const BoxIndex::Entry& entry) { return entry.Id / 4 == id; });
    }
    stale_[id] = true;
    if (room > RoomCount())
        return;
    // The box is widened by the reach of its marks, so a room is found when only a stub or label
    // of it enters the area painted.
    editedRooms_.push_back({BoxOf(room).adjusted(-MarkReach, -MarkReach, MarkReach, MarkReach), id});
    for (std::size_t side = 0; side < rooms::Directions.size(); ++side)
        if (IsLine(room, side))
            editedLines_.push_back({LineExtent(room, side), static_cast<std::uint32_t>(id * 4 + side)});
    CountFarExits(room);
}

// Collects candidates from the index, leaving out stale rooms, and from the edited entries that
// replace them. They come in no set order and by widened boxes, so callers sort and test them more
// exactly.
void MapPicture::Find(const QRectF& area, std::vector<std::uint32_t>& rooms, std::vector<std::uint32_t>* lines) const
{
    // From an index entry to the room it means now.
    const auto now = [&](std::uint32_t entry) {
        return roomOfEntry_.empty() ? entry : entry < roomOfEntry_.size() ? roomOfEntry_[entry] : Gone;
    };
    const auto current = [&](std::uint32_t room) {
        return room < rooms_.size() && (room >= stale_.size() || !stale_[room]);
    };
    // Touching counts as meeting, so the search also works for an area without size, such as the
    // single point from RoomAt.
    const auto meets = [&](const QRectF& box) {
        return box.left() <= area.right() && area.left() <= box.right() && box.top() <= area.bottom()
            && area.top() <= box.bottom();
    };
    roomIndex_.Find(area, rooms);
    // Renumbered before the filter, because stale_ goes by the present numbers.
    for (std::uint32_t& room : rooms)
        room = now(room);
    std::erase_if(rooms, [&](std::uint32_t room) { return !current(room); });
    for (const BoxIndex::Entry& entry : editedRooms_)
        if (entry.Id < rooms_.size() && meets(entry.Box))
            rooms.push_back(entry.Id);
    if (!lines)
        return;
    lineIndex_.Find(area, *lines);
    // Gone is kept apart, as multiplying it by 4 would turn it into some other number.
    for (std::uint32_t& exit : *lines)
        exit = now(exit / 4) == Gone ? Gone : now(exit / 4) * 4 + exit % 4;
    std::erase_if(*lines, [&](std::uint32_t exit) { return exit == Gone || !current(exit / 4); });
    for (const BoxIndex::Entry& entry : editedLines_)
        if (entry.Id / 4 < rooms_.size() && meets(entry.Box))
            lines->push_back(entry.Id);
}

// Whether the exit is drawn as a line to its target's box. The others are loops, stubs or nothing,
// and belong to PaintMarks.
bool MapPicture::IsLine(std::int64_t room, std::size_t side) const
{
    const ShownExit& exit = rooms_[static_cast<std::size_t>(room - 1)].Exits[side];
    return (exit.Kind == ExitKind::BothWays || exit.Kind == ExitKind::OneWay) && exit.Target != room
        && !LeadsFar(room, side);
}

bool MapPicture::LeadsFar(std::int64_t room, std::size_t side) const
{
    const ShownExit& exit = rooms_[static_cast<std::size_t>(room - 1)].Exits[side];
    // Must come before the boxes are read, as an exit to no room has no place.
    if (exit.Kind == ExitKind::None || exit.Kind == ExitKind::NoRoom || exit.Target == room)
        return false;
    // Measured between centres and on each axis alone; a target at exactly the limit still gets a
    // line. The answer changes when either room moves.
    const QPointF from = BoxOf(room).center();
    const QPointF to = BoxOf(exit.Target).center();
    return std::abs(to.x() - from.x()) > FarthestLinePlaces * GridStepX
        || std::abs(to.y() - from.y()) > FarthestLinePlaces * GridStepY;
}

void MapPicture::NoteArrivals()
{
    farExits_ = 0;
    for (ShownRoom& shown : rooms_) {
        shown.Arriving = {};
        shown.FarSides = 0;
    }
    for (std::int64_t room = 1; room <= RoomCount(); ++room)
        for (std::size_t side = 0; side < rooms::Directions.size(); ++side) {
            if (!LeadsFar(room, side))
                continue;
            ++rooms_[static_cast<std::size_t>(room - 1)].FarSides;
            ++farExits_;
            const ShownExit& exit = rooms_[static_cast<std::size_t>(room - 1)].Exits[side];
            if (exit.Kind != ExitKind::OneWay)
                continue; // the exit back names this room at the other end
            // It arrives at the side facing the way it went.
            Arrivals& arrivals = rooms_[static_cast<std::size_t>(exit.Target - 1)].Arriving[(side + 2) % 4];
            // Rooms are gone through in rising order, so From is the lowest source and Others
            // counts the rest: arrivals from 3, 8 and 12 become "3 +2". From can be 0 for none
            // because room numbers start at 1.
            if (arrivals.From == 0)
                arrivals.From = static_cast<std::uint32_t>(room);
            else
                ++arrivals.Others;
        }
}

void MapPicture::NoteArrivalsAt(std::int64_t room, const LiveLayout& layout)
{
    // Does for one room what NoteArrivals does for all. The sources are sorted so that From is
    // again the lowest number.
    ShownRoom& shown = rooms_[static_cast<std::size_t>(room - 1)];
    shown.Arriving = {};
    std::vector<std::int64_t> sources = layout.RoomsLeadingTo(room);
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    for (const std::int64_t from : sources) {
        if (from < 1 || from > RoomCount())
            continue;
        for (std::size_t side = 0; side < rooms::Directions.size(); ++side) {
            const ShownExit& exit = rooms_[static_cast<std::size_t>(from - 1)].Exits[side];
            // The source's kinds must be up to date here, which is why Follow shows kinds before
            // it notes arrivals.
            if (exit.Target != room || exit.Kind != ExitKind::OneWay || !LeadsFar(from, side))
                continue;
            Arrivals& arrivals = shown.Arriving[(side + 2) % 4];
            if (arrivals.From == 0)
                arrivals.From = static_cast<std::uint32_t>(from);
            else
                ++arrivals.Others;
        }
    }
}

void MapPicture::CountFarExits(std::int64_t room)
{
    ShownRoom& shown = rooms_[static_cast<std::size_t>(room - 1)];
    // Takes out the room's old share and puts in the new one, so the total stays right however
    // often a room is counted.
    farExits_ -= shown.FarSides;
    shown.FarSides = 0;
    for (std::size_t side = 0; side < rooms::Directions.size(); ++side)
        shown.FarSides += LeadsFar(room, side) ? 1 : 0;
    farExits_ += shown.FarSides;
}

// Builds both indexes from the present places and kinds, and empties everything that recorded
// changes against the old ones.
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
    stale_.assign(rooms_.size(), false);
    editedRooms_.clear();
    editedLines_.clear();
    // Entry numbers equal room indexes again, which is what an empty table stands for.
    roomOfEntry_.clear();
}

// The room must be in the map; its number is not checked here.
rooms::RoomExits MapPicture::ExitsOf(std::int64_t room) const
{
    rooms::RoomExits exits{};
    const ShownRoom& shown = rooms_[static_cast<std::size_t>(room - 1)];
    for (std::size_t side = 0; side < exits.size(); ++side)
        exits[side] = shown.Exits[side].Target;
    return exits;
}

// The reference lasts only until the description is set again or an edit moves the rooms in
// memory.
const QString& MapPicture::DescriptionOf(std::int64_t room) const
{
    return rooms_[static_cast<std::size_t>(room - 1)].Description;
}

// Returns the box that needs painting again. The text stays inside it, so neither index nor bounds
// change.
QRectF MapPicture::SetDescription(std::int64_t room, const std::string& description)
{
    rooms_[static_cast<std::size_t>(room - 1)].Description = FirstLine(description);
    return BoxOf(room);
}

QRectF MapPicture::EveryBox() const
{
    // QRectF's union taken box by box, its arithmetic written out (its < and
    // its order of operations), so that the bounds are the same to the last
    // bit without a call for each room of a big map.
    const std::vector<Place>& places = layout_.Places;
    if (places.empty())
        return {};
    double left = places[0].X - RoomWidth / 2, top = places[0].Y - RoomHeight / 2;
    double width = RoomWidth, height = RoomHeight;
    for (std::size_t index = 1; index < places.size(); ++index) {
        const double x = places[index].X - RoomWidth / 2, y = places[index].Y - RoomHeight / 2;
        double right = left + width, bottom = top + height;
        left = left < x ? left : x;
        right = right < x + RoomWidth ? x + RoomWidth : right;
        top = top < y ? top : y;
        bottom = bottom < y + RoomHeight ? y + RoomHeight : bottom;
        width = right - left;
        height = bottom - top;
    }
    return {left, top, width, height};
}

QRectF MapPicture::BoxOf(std::int64_t room) const
{
    // Place is the centre of the box, so half its size is taken off to get the corner.
    const Place& place = layout_.Places[static_cast<std::size_t>(room - 1)];
    return {place.X - RoomWidth / 2, place.Y - RoomHeight / 2, RoomWidth, RoomHeight};
}

RoomCoverage MapPicture::CoverageOf(std::int64_t room) const
{
    if (!ShowsCoverage() || room < 1 || room > RoomCount())
        return {};
    return coverage_[static_cast<std::size_t>(room - 1)];
}

std::int64_t MapPicture::RoomAt(QPointF point) const
{
    std::vector<std::uint32_t> near;
    Find(QRectF(point, point), near, nullptr);
    // Candidates are found by boxes widened for their marks, so the point may lie well outside
    // them; the real box decides.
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
    Find(area, near, &lines);
    // Sorting makes the painting order the same whether a room comes from the index or from the
    // edited entries.
    std::sort(near.begin(), near.end());
    std::sort(lines.begin(), lines.end());
    for (const std::uint32_t line : lines)
        if (LineExtent(line / 4 + 1, line % 4).intersects(area))
            PaintLine(canvas, line / 4 + 1, line % 4);
    for (const std::uint32_t index : near)
        PaintMarks(canvas, area, index + 1);
    // Widened by 2 because the frames of the first and final rooms are 4 units thick, half of
    // which lies outside the box.
    for (const std::uint32_t index : near)
        if (BoxOf(index + 1).adjusted(-2, -2, 2, 2).intersects(area))
            PaintRoom(canvas, index + 1, index + 1 == current);
}

QRectF MapPicture::LineExtent(std::int64_t room, std::size_t side) const
{
    const ShownExit& exit = rooms_[static_cast<std::size_t>(room - 1)].Exits[side];
    const QPointF from = SideOf(BoxOf(room), side);
    // The same three points as in PaintLine. If the two differed, a line could be missed by the
    // search or cut off when part of the picture is painted.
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
    const bool neverTaken = CoverageOf(room).ExitsNeverTaken & (1u << side);
    QPen pen(neverTaken ? NeverTakenColour : exit.Kind == ExitKind::OneWay ? OneWayColour : Qt::black, 1.5);
    // Dashes smaller than a few pixels would not show, only cost.
    if ((exit.Kind == ExitKind::OneWay || neverTaken) && canvas.Scale() * 6 * pen.widthF() >= SmallestReadablePixels)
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
    const std::uint8_t neverTaken = CoverageOf(room).ExitsNeverTaken;
    for (std::size_t side = 0; side < rooms::Directions.size(); ++side) {
        const ShownExit& exit = shown.Exits[side];
        const QPointF from = SideOf(box, side);
        const bool taken = !(neverTaken & (1u << side));
        if (exit.Target == room) {
            // A loop out of that side and back into it.
            const QPointF along = QPointF(-Outwards(side).y(), Outwards(side).x()) * (LoopLength / 2);
            const QPointF out = Outwards(side) * LoopLength;
            const QPolygonF loop{from - along, from - along + out, from + along + out, from + along};
            if (loop.boundingRect().adjusted(-ArrowHead, -ArrowHead, ArrowHead, ArrowHead).intersects(area))
                PaintArrow(canvas, loop,
                           taken ? QPen(Qt::black, 1.5) : QPen(NeverTakenColour, 1.5, Qt::DashLine));
        } else if (exit.Kind == ExitKind::NoRoom) {
            paintStub(from, side, false, QPen(NoRoomColour, 2), QStringLiteral("%1?").arg(exit.Target));
        } else if (LeadsFar(room, side)) {
            QPen pen(taken ? FarColour : NeverTakenColour, 2);
            if (exit.Kind == ExitKind::OneWay || !taken)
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
    const auto index = static_cast<std::size_t>(room - 1);
    if (!Reached(index))
        frame.setStyle(Qt::DashLine);
    if (first)
        frame = QPen(FirstFrame, 4);
    if (final)
        frame = QPen(FinalFrame, 4);
    canvas.Box(box, frame, current ? CurrentFill : IsTrap(room) ? TrapFill : Reached(index) ? RoomFill : UnreachableFill);
    if (final)
        canvas.Box(box.adjusted(5, 5, -5, -5), QPen(FinalFrame, 1.5), Qt::transparent);
    if (CoverageOf(room).NeverEntered)
        Hatch(canvas, box);
    const QFont font = canvas.Font();
    if (QFontMetricsF(font).height() * canvas.Scale() < SmallestReadablePixels)
        return;
    const QRectF text = box.adjusted(8, 6, -8, -6);
    canvas.Text(text, Qt::AlignTop, QString::number(room), true, Qt::black);
    canvas.Text(text, Qt::AlignBottom, QFontMetricsF(font).elidedText(shown.Description, Qt::ElideRight, text.width()),
                false, Qt::black);
}

} // namespace mappicture
