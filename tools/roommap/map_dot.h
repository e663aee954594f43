#pragma once
// The maze as a Graphviz graph, for `roommap dot MAP | dot -Tpng -o maze.png`.

#include "rooms/room.h"

#include <ostream>
#include <string>

namespace roommap {

// A digraph with one node per room, labelled with its number and the start of its
// description, and one edge per exit, labelled with its direction. Room 1 is a
// house, the final room (the way out) a double octagon. Exits that name no room
// lead to red "?" nodes. Every label is escaped for DOT.
std::string MapToDot(const rooms::RoomList& list);
// The same graph written to out as it is made, room by room.
void WriteMapDot(std::ostream& out, const rooms::RoomList& list);

} // namespace roommap
