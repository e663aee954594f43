#pragma once
// The picture of a map: each room a box with its number and the start of its
// description, each exit an arrow leaving the side of its direction (a loop
// back into that side for an exit into the room itself). Marked: exits with no
// way back (dashed), exits to no room (red, with the number they name), the
// first room (green frame), the final room, the way out (red double frame),
// rooms that cannot be reached from room 1 (grey), traps from which the final
// room cannot be reached (pink) and the room shown in the editor (blue). The same painting serves the window and the exported files.
// An exit to a room far away in the picture is no line across the map but a
// short violet arrow with the number of its room; where it leads one way only,
// a violet arrow into the side it arrives at names the room it comes from. So
// every line is short, and what falls into a page (and which room a point is
// in), found through a spatial index, costs about the same in a map of any size.

#include "mappicture/box_index.h"
#include "mappicture/map_layout.h"
#include "rooms/room.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;

namespace editor {

class PictureCanvas;

// An exit is a line only to a room at most this many grid places away across
// and down; one further is drawn as a far exit.
inline constexpr double FarthestLinePlaces = 5;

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
    // The first line of a room's description, the most its box shows.
    const QString& DescriptionOf(std::int64_t room) const;

    // Whether some exit is drawn as a far exit, for the legend.
    bool HasFarExits() const { return farExits_ > 0; }

    // A new description of a room changes only its own box, which it returns.
    QRectF SetDescription(std::int64_t room, const std::string& description);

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
        bool Reachable = true;
        bool Trap = false; // reached, but the final room cannot be reached from it
        std::array<ShownExit, 4> Exits; // North, West, South, East
        std::array<Arrivals, 4> Arriving;
    };

    // side: the exit's place in the direction order, 0 for north.
    bool IsLine(std::int64_t room, std::size_t side) const;
    bool LeadsFar(std::int64_t room, std::size_t side) const;
    QRectF LineExtent(std::int64_t room, std::size_t side) const;
    void PaintLine(PictureCanvas& canvas, std::int64_t room, std::size_t side) const;
    // What stays beside a room's box: loops, exits to no room or far away, arrivals from far away.
    void PaintMarks(PictureCanvas& canvas, const QRectF& area, std::int64_t room) const;
    void PaintRoom(PictureCanvas& canvas, std::int64_t room, bool current) const;
    void NoteArrivals();
    void Show(const std::vector<const rooms::Tsoba*>& maze);
    void Index();

    std::vector<ShownRoom> rooms_;
    MapLayout layout_;
    QRectF bounds_;
    std::size_t farExits_ = 0;
    // Rooms by their box widened by what stays beside it; the lines between rooms by what they cross.
    BoxIndex roomIndex_;
    BoxIndex lineIndex_; // ids: (room - 1) * 4 + side
};

} // namespace editor
