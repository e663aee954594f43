#pragma once
// The tables a picture keeps per room are filled with room to grow, so that the
// first edits after the picture is made add to them in place instead of copying
// each of them whole; a sixteenth more than the rooms keeps memory close to what
// the map needs, and beyond it a table grows as usual.

#include <cstddef>

namespace mappicture {

template <typename Table>
void ReserveWithHeadroom(Table& table, std::size_t rooms)
{
    table.reserve(rooms + rooms / 16 + 16);
}

} // namespace mappicture
