#pragma once
// The picture of a map: each room a box with its number and the start of its
// description, each exit an arrow leaving the side of its direction (a loop
// back into that side for an exit into the room itself). Marked: exits with no
// way back (dashed), exits to no room (red, with the number they name), the
// first room (green frame), the final room, the way out (red double frame),
// rooms that cannot be reached from room 1 (grey), traps from which the final
// room cannot be reached (pink), the room shown in the editor (blue) and, when
// asked, what walkthroughs never reached (rooms hatched, exits dashed grey). The same painting serves the window and the exported files.
// An exit to a room far away in the picture is no line across the map but a
// short violet arrow with the number of its room; where it leads one way only,
// a violet arrow into the side it arrives at names the room it comes from. So
// every line is short, and what falls into a page (and which room a point is
// in), found through a spatial index, costs about the same in a map of any size.

#include "mappicture/box_index.h"
#include "mappicture/map_layout.h"
#include "mappicture/picture_canvas.h"
#include "rooms/room.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <QFont>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace mappicture {

// An exit is a line only to a room at most this many grid places away across
// and down; one further is drawn as a far exit.
inline constexpr double FarthestLinePlaces = 5;

// What walkthroughs left out of a room, for the picture to show.
struct RoomCoverage {
    bool NeverEntered = false;
    std::uint8_t ExitsNeverTaken = 0; // a bit an exit, in the direction order, north the lowest
    bool operator==(const RoomCoverage&) const = default;
};

class MapPicture {
public:
    // A picture of the list as it is now; it keeps no reference to the list.
    explicit MapPicture(const rooms::RoomList& list, const LayoutBudget& budget = {});
    // The same with its rooms where layout puts them.
    MapPicture(const rooms::RoomList& list, MapLayout layout);

    std::int64_t RoomCount() const { return static_cast<std::int64_t>(rooms_.size()); }
    const MapLayout& Layout() const { return layout_; }
    // Every box and arrow, with a margin.
    QRectF Bounds() const { return bounds_; }
    QRectF BoxOf(std::int64_t room) const;
    // The room whose box holds point, or 0.
    std::int64_t RoomAt(QPointF point) const;
    // The rooms a room's exits name, in the direction order; one may name no room of the map.
    rooms::RoomExits ExitsOf(std::int64_t room) const;
    // The start of the first line of a room's description: more than its box shows, never all of a huge one.
    const QString& DescriptionOf(std::int64_t room) const;

    // A trap as the map's check names one: reached from room 1, yet the final
    // room cannot be reached from it (and can be from room 1); painted pink.
    bool IsTrap(std::int64_t room) const;

    // Whether some exit is drawn as a far exit, for the legend.
    bool HasFarExits() const { return farExits_ > 0; }

    // The coverage of the walkthroughs last checked, a room each: the rooms never
    // entered hatched, the exits never taken dashed grey. Empty for none; one
    // that is not a room each (an edit since) shows none either.
    void ShowCoverage(std::vector<RoomCoverage> coverage)
    {
        coverage_ = std::move(coverage);
        changedAll_ = true; // every room's look may differ
    }
    bool ShowsCoverage() const { return !coverage_.empty() && coverage_.size() == rooms_.size(); }
    // What the coverage shown says of a room: nothing left out while none is shown.
    RoomCoverage CoverageOf(std::int64_t room) const;

    // A new description of a room changes only its own box, which it returns.
    QRectF SetDescription(std::int64_t room, const std::string& description);

    // An edit followed without making the picture again: room's exits are now
    // those of now, a room was appended, or the last room left. layout is the
    // map's layout after it; moved, the rooms whose places it changed.
    void ExitsChanged(std::int64_t room, const rooms::Tsoba& now, const LiveLayout& layout,
                      const std::vector<std::int64_t>& moved);
    void Appended(const rooms::Tsoba& room, const LiveLayout& layout);
    void LastRemoved(const LiveLayout& layout, const std::vector<std::int64_t>& leading);
    // Brisi of room, the others renumbered (exits to it 0, those above it one
    // lower); leading: the rooms that had exits to it, as numbered before.
    void Deleted(std::int64_t room, const LiveLayout& layout, const std::vector<std::int64_t>& leading);
    // Room put back where it was deleted from, maze being the map now.
    void PutBack(std::int64_t room, const std::vector<const rooms::Tsoba*>& maze, const LiveLayout& layout,
                 const std::vector<std::int64_t>& moved);

    // From now on each edit notes the areas it changed, as painting at full size
    // in font paints them; TakeChanges hands them over, or nullopt where any of
    // the picture may have changed (so does a picture just made).
    void NoteChanges(const QFont& font);
    std::optional<std::vector<QRectF>> TakeChanges();

    // Paints what falls into area; current is the room shown in the editor, or 0.
    void Paint(QPainter& painter, const QRectF& area, std::int64_t current) const;
    void Paint(PictureCanvas& canvas, const QRectF& area, std::int64_t current) const;

private:
    enum class ExitKind : std::uint8_t { None, BothWays, OneWay, NoRoom };
    struct ShownExit {
        ExitKind Kind = ExitKind::None;
        std::int64_t Target = 0;
    };
    // The far one-way exits that arrive at a side: the lowest room they come from, and how many more.
    struct Arrivals {
        std::uint32_t From = 0;
        std::uint32_t Others = 0;
    };
    struct ShownRoom {
        QString Description; // its first line
        std::array<ShownExit, 4> Exits; // North, West, South, East
        std::array<Arrivals, 4> Arriving;
        std::uint8_t FarSides = 0; // of its exits, drawn as far exits
    };

    // side: the exit's place in the direction order, 0 for north.
    bool IsLine(std::int64_t room, std::size_t side) const;
    bool LeadsFar(std::int64_t room, std::size_t side) const;
    QRectF LineExtent(std::int64_t room, std::size_t side) const;
    void PaintLine(PictureCanvas& canvas, std::int64_t room, std::size_t side) const;
    // What stays beside a room's box: loops, exits to no room or far away, arrivals from far away.
    void PaintMarks(PictureCanvas& canvas, const QRectF& area, std::int64_t room) const;
    void PaintRoom(PictureCanvas& canvas, std::int64_t room, bool current) const;
    // Every far exit: where each arrives, and how many each room has.
    void NoteArrivals();
    // The far exits arriving at room, from the rooms that lead to it as layout knows them.
    void NoteArrivalsAt(std::int64_t room, const LiveLayout& layout);
    void CountFarExits(std::int64_t room);
    void Show(const std::vector<const rooms::Tsoba*>& maze);
    void SetExits(std::size_t index, const rooms::Tsoba& room);
    void ShowKinds(std::int64_t room);
    // The walks a player can take, as the check takes them (mapcheck's walks):
    // from room 1, never on from the final room; and back from the final room.
    // Kept as the steps they take, so that an exit changed corrects only the
    // rooms it changes.
    std::size_t TargetOf(std::size_t index, std::size_t side) const; // the room count for none
    // The walks' exits: take(target) for the index of each room an exit of room index leads to.
    auto ExitTargets() const;
    bool Reached(std::size_t index) const;
    void WalkAll();
    void WalkFromFirst();
    void WalkToFinal();
    void StepOnFromFirst(std::deque<std::size_t>& toVisit);
    void StepBackToFinal(std::deque<std::size_t>& toVisit, const LiveLayout& layout);
    void WalkThroughPutBack(std::size_t index, const LiveLayout& layout);
    void FollowWalks(std::size_t changed, const std::vector<std::size_t>& before, const LiveLayout& layout);
    std::vector<std::int64_t> Redrawn(const LiveLayout& layout, const std::vector<std::int64_t>& moved) const;
    // redrawn: the rooms to place and index again; kinds: those whose exits to show again;
    // shrinks: a box left the picture's edge.
    void Follow(const LiveLayout& layout, const std::vector<std::int64_t>& redrawn, std::vector<std::int64_t> kinds,
                bool shrinks = false);
    bool OnTheEdge(const QRectF& box) const;
    // The rooms whose painting an exit change at redrawn and kinds may change, as they lead now.
    std::vector<std::int64_t> Touched(const std::vector<std::int64_t>& redrawn, const std::vector<std::int64_t>& kinds) const;
    using Shape = RecordingCanvas::Shape;
    // What room paints (its box alone, or with its lines and marks), while edits are noted.
    std::vector<Shape> ShapesOf(std::int64_t room, bool withLinesAndMarks) const;
    void NoteChanged(const std::vector<Shape>& before, std::vector<Shape> after);
    // A room reached, or found to lead to the final room, where it was not.
    void NoteReached(std::size_t index);
    QRectF EveryBox() const; // the union of every room's box
    void Index();
    // The rooms (ids room - 1) and lines whose entries meet area, the index's and those edits left.
    void Find(const QRectF& area, std::vector<std::uint32_t>& rooms, std::vector<std::uint32_t>* lines) const;
    void Reindex(std::int64_t room);
    // Entries of the index and of the edits for the rooms from index on moved by step (+1, or -1 for its deletion).
    void RenumberEntries(std::uint32_t index, int step);

    std::vector<ShownRoom> rooms_;
    MapLayout layout_;
    QRectF bounds_;
    std::size_t farExits_ = 0;
    // Rooms by their box widened by what stays beside it; the lines between rooms by what they cross.
    BoxIndex roomIndex_;
    BoxIndex lineIndex_; // ids: (room - 1) * 4 + side
    // Rooms whose entries in the indexes an edit left out of date, and their entries as they are now.
    std::vector<std::uint8_t> stale_; // bytes, not bits: Brisi moves them all down a place
    std::vector<BoxIndex::Entry> editedRooms_, editedLines_;
    // The room (index) each entry of the index stands for now, after rooms were
    // deleted or put back; empty while they are the same.
    std::vector<std::uint32_t> roomOfEntry_;
    std::vector<std::uint32_t> stepsFromFirst_, stepsToFinal_;
    // What the edits changed, while noted.
    std::optional<QFont> changesFont_;
    bool changedAll_ = true;
    std::vector<QRectF> changed_;
    std::vector<std::int64_t> reached_;
    std::vector<RoomCoverage> coverage_;
};

} // namespace mappicture
