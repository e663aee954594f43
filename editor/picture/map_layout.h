#pragma once
// Where each room of a map goes in its picture. Rooms are placed on a grid by
// their compass exits (north up, west left, south down, east right) as long as
// every exit between placed rooms agrees; each such patch of agreeing rooms is
// one block, and the blocks are arranged by Graphviz's layout so that exits
// between them stay short. A map with too many blocks to lay out in time gets
// its blocks in rows instead, and says so.

#include "rooms/room.h"

#include <cstddef>
#include <vector>

namespace editor {

struct Place {
    double X = 0; // centre of the room's box, in picture units (pixels at full size)
    double Y = 0;
};

struct MapLayout {
    std::vector<Place> Places;     // element k - 1 for room k
    std::size_t Blocks = 0;        // patches of rooms whose compass exits agree
    bool InRows = false;           // too many blocks for the graph layout: they stand in rows
};

// The box of one room and the distance between grid places, in picture units.
inline constexpr double RoomWidth = 132;
inline constexpr double RoomHeight = 60;
inline constexpr double GridStepX = 196;
inline constexpr double GridStepY = 124;

// More blocks than this are put in rows: Graphviz would take more than a
// fraction of a second (about 0.2 s for 250 blocks, 1.5 s for 500).
inline constexpr std::size_t MostBlocksLaidOut = 300;

// maze: the rooms in order, element k - 1 for room k.
MapLayout LayOutMap(const std::vector<const rooms::Tsoba*>& maze, std::size_t mostBlocksLaidOut = MostBlocksLaidOut);

} // namespace editor
