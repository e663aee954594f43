/*
 * Walks the list once to collect pointers to its rooms, then hashes their descriptions in the same
 * order, so that one index serves both tables.
 */
#include "mapdiff/rooms_by_number.h"

#include <functional>
#include <string_view>

namespace mapdiff {

RoomsByNumber::RoomsByNumber(const rooms::RoomList& list)
{
    // RoomCount only sizes the reservation; the walk decides how many rooms there are.
    if (list.RoomCount > 0)
        rooms_.reserve(static_cast<std::size_t>(list.RoomCount));
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
        rooms_.push_back(&node->Room);
    hashes_.reserve(rooms_.size());
    for (const rooms::Tsoba* room : rooms_)
        hashes_.push_back(std::hash<std::string_view>{}(room->Description.View()));
}

} // namespace mapdiff
