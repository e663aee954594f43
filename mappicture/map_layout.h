#pragma once
// Where each room of a map goes in its picture. Rooms are placed on a grid by
// their compass exits (north up, west left, south down, east right) as long as
// every exit between placed rooms agrees, and the patch keeps its shape; each
// such patch of agreeing rooms is one block. Each group of linked blocks is
// arranged by Graphviz's layout so that exits between them stay short, and the
// groups stand in rows. A map with too many blocks or links to lay out in time
// gets its blocks in rows instead, and says so.

#include "rooms/room.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace mappicture {

struct Place {
    double X = 0; // centre of the room's box, in picture units (pixels at full size)
    double Y = 0;
};

struct MapLayout {
    std::vector<Place> Places;     // element k - 1 for room k
    std::size_t Blocks = 0;        // patches of rooms whose compass exits agree
    bool InRows = false;           // too many blocks or links for the graph layout: they stand in rows
};

// The box of one room and the distance between grid places, in picture units.
inline constexpr double RoomWidth = 132;
inline constexpr double RoomHeight = 60;
inline constexpr double GridStepX = 196;
inline constexpr double GridStepY = 124;

// Beyond FoldPlaces grid places on a side, a block, and a group of blocks that
// Graphviz lays out, stays within MostSideRatio : 1 between its sides; the
// groups stand in rows about as wide as tall. So a picture of more than
// FoldPlaces x FoldPlaces places keeps its sides within that ratio, and a long
// corridor folds instead of running off one way.
inline constexpr std::int64_t FoldPlaces = 16;
inline constexpr double MostSideRatio = 4;

// More blocks, or more links between them, than this are put in rows: Graphviz
// would take more than a fraction of a second (its time grows with both).
inline constexpr std::size_t MostBlocksLaidOut = 300;
inline constexpr std::size_t MostLinksLaidOut = 600;

struct LayoutBudget {
    std::size_t Blocks = MostBlocksLaidOut;
    std::size_t Links = MostLinksLaidOut;
};

// Where the rooms stood before an edit, element k - 1 for room k as the rooms
// are numbered now (nullopt for a room the picture did not have), and whether
// the blocks stood in rows.
struct EarlierLayout {
    std::vector<std::optional<Place>> Places;
    bool InRows = false;
};

// layout's places after room deleted left the list (rooms above it one lower)
// and room added was put in (rooms from it on one higher); 0 for neither.
EarlierLayout Renumbered(const MapLayout& layout, std::int64_t deleted = 0, std::int64_t added = 0);

// maze: the rooms in order, element k - 1 for room k. With an earlier layout,
// the map is not arranged anew: each block stays where most of its rooms stood,
// as far as it still fits there, so an edit moves only what it touched.
MapLayout LayOutMap(const std::vector<const rooms::Tsoba*>& maze, const LayoutBudget& budget = {},
                    const EarlierLayout* earlier = nullptr);

// A layout that follows the map's edits: each edit places again only the rooms
// it touched (the room whose exits changed, the room added), every other room
// keeping its place, at a cost that does not grow with the map, except for the
// renumbering a room deleted or put back makes (one walk). A touched room stays
// where it is while its exits agree with its block; otherwise it joins the
// block its exits agree with most, where that block has room, or stands alone
// near where it stood, or below the picture. Each edit returns the rooms, as
// numbered after it, whose places changed. The whole map is laid out again in
// one case only: a room put back into a map that is not the one followed plus
// that room (an edit was not told), and then every room that still fits keeps
// its place, as LayOutMap keeps an earlier layout.
class LiveLayout {
public:
    explicit LiveLayout(const std::vector<const rooms::Tsoba*>& maze, const LayoutBudget& budget = {},
                        const EarlierLayout* earlier = nullptr);
    ~LiveLayout();
    LiveLayout(LiveLayout&&) noexcept;
    LiveLayout& operator=(LiveLayout&&) noexcept;

    const MapLayout& Layout() const;
    // Rooms with one number stand on one grid, their exits agreeing.
    std::size_t BlockOf(std::int64_t room) const;
    // The other rooms with an exit to room.
    std::vector<std::int64_t> RoomsLeadingTo(std::int64_t room) const;

    // Room's exits are now exits.
    std::vector<std::int64_t> ExitsChanged(std::int64_t room, const rooms::RoomExits& exits);
    // A room with these exits was appended; exits that named its number lead to it now.
    std::vector<std::int64_t> Appended(const rooms::RoomExits& exits);
    // The last room left the map; exits that led to it name its number still.
    std::vector<std::int64_t> LastRemoved();
    // Room left the map: exits that led to it are 0, every exit above it one lower.
    std::vector<std::int64_t> Deleted(std::int64_t room);
    // Room was put back where a deletion took it from, maze being the map now
    // (with every exit as before that deletion).
    std::vector<std::int64_t> PutBack(std::int64_t room, const std::vector<const rooms::Tsoba*>& maze);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace mappicture
