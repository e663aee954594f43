#pragma once
// The maze as a graph: rooms by number and the exits that lead to rooms of the map.

#include "rooms/room.h"
#include "runtime/huge_pages.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mapcheck {

using rooms::ExitsOf;
using rooms::RoomExits;

// A table with an entry for each room (or each exit) of the map, filled at
// once: in huge pages, so that a fresh process spends little on its page faults.
template <typename T>
using RoomTable = std::vector<T, runtime::HugePageAllocator<T>>;

// A room's exits that name rooms of the map, in direction order, 0 for any
// other: the walks read this flat table instead of chasing each room.
using RoomLinks = std::array<std::uint32_t, 4>;
using LinkTable = RoomTable<RoomLinks>;

// The rooms of the list in order; element k - 1 is room k.
std::vector<const rooms::Tsoba*> RoomsInOrder(const rooms::RoomList& list);

// True when exit names a room of a map of roomCount rooms (1 to roomCount).
// Inline: the walks over a map of a million rooms ask it for every exit.
inline bool NamesRoom(std::int64_t exit, std::size_t roomCount)
{
    return exit >= 1 && static_cast<std::uint64_t>(exit) <= roomCount;
}

// The links of every room (element k - 1 for room k); a map of 2^32 - 1 rooms
// or more throws std::length_error.
LinkTable LinksOf(const std::vector<const rooms::Tsoba*>& maze);
// A room with an exit that names no room of the map: below 0 or above the room count.
struct StrayExits {
    std::int64_t Room = 0; // its number
    const rooms::Tsoba* Exits = nullptr;
};
// What one walk of a list tells of its rooms' exits.
struct ListLinks {
    LinkTable Links;
    // For every room (element k - 1 for room k) the number of links into it,
    // and one element more, 0.
    RoomTable<std::uint32_t> IntoCounts;
    std::vector<StrayExits> Strays; // in room order
};
ListLinks ReadLinks(const rooms::RoomList& list);

// Adds one room's links to counts, the number of links into each room (element k - 1 for room k).
inline void CountLinksInto(const RoomLinks& links, RoomTable<std::uint32_t>& counts)
{
    for (const std::uint32_t link : links)
        if (link != 0)
            ++counts[link - 1];
}

// True when exit, of room k, is one-way: it leads to another room that has no
// exit back. Exits into the final room and the final room's own need no way back.
// Inline: the lint asks it of every exit of the map.
inline bool IsOneWay(const LinkTable& links, std::int64_t k, std::int64_t exit)
{
    const auto finalRoom = static_cast<std::int64_t>(links.size());
    if (exit < 1 || exit >= finalRoom || exit == k || k == finalRoom)
        return false;
    const RoomLinks& back = links[static_cast<std::size_t>(exit - 1)];
    const auto room = static_cast<std::uint32_t>(k);
    return back[0] != room && back[1] != room && back[2] != room && back[3] != room;
}

} // namespace mapcheck
