#include "mapcheck/map_graph.h"

#include <limits>
#include <stdexcept>

namespace mapcheck {

namespace {

// Room lists keep their count; a list without one still gives all its rooms.
std::size_t ExpectedRooms(const rooms::RoomList& list)
{
    return list.RoomCount > 0 ? static_cast<std::size_t>(list.RoomCount) : 0;
}

// An empty table with room for the links of roomCount rooms.
LinkTable NoLinks(std::size_t roomCount)
{
    if (roomCount >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a map of 4294967295 rooms or more cannot be walked");
    LinkTable links;
    links.reserve(roomCount);
    return links;
}

// stray becomes true when an exit that is not 0 names no room of the map.
RoomLinks LinksOfRoom(const rooms::Tsoba& room, std::size_t roomCount, bool& stray)
{
    const RoomExits exits = ExitsOf(room);
    RoomLinks links{};
    for (std::size_t way = 0; way < exits.size(); ++way) {
        if (NamesRoom(exits[way], roomCount))
            links[way] = static_cast<std::uint32_t>(exits[way]);
        else
            stray = stray || exits[way] != 0;
    }
    return links;
}

} // namespace

std::vector<const rooms::Tsoba*> RoomsInOrder(const rooms::RoomList& list)
{
    std::vector<const rooms::Tsoba*> maze;
    maze.reserve(ExpectedRooms(list));
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get())
        maze.push_back(&node->Room);
    return maze;
}

LinkTable LinksOf(const std::vector<const rooms::Tsoba*>& maze)
{
    LinkTable links = NoLinks(maze.size());
    bool stray = false;
    for (const rooms::Tsoba* room : maze)
        links.push_back(LinksOfRoom(*room, maze.size(), stray));
    return links;
}

ListLinks ReadLinks(const rooms::RoomList& list)
{
    const std::size_t roomCount = ExpectedRooms(list);
    ListLinks read{.Links = NoLinks(roomCount), .IntoCounts = RoomTable<std::uint32_t>(roomCount + 1, 0), .Strays = {}};
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node && read.Links.size() < roomCount;
         node = node->Next.get()) {
        bool stray = false;
        CountLinksInto(read.Links.emplace_back(LinksOfRoom(node->Room, roomCount, stray)), read.IntoCounts);
        if (stray)
            read.Strays.push_back({static_cast<std::int64_t>(read.Links.size()), &node->Room});
    }
    read.Links.resize(roomCount);
    return read;
}

} // namespace mapcheck
