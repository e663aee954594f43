/*
 * Takes a deletion back by arithmetic on exit numbers, plus a short record of the exits that the
 * arithmetic gets wrong. ExitsToRemember must run before the room is unlinked, since it tries the
 * lowering and the raise on exits as they still stand. Undelete reads that record in the same list
 * order.
 */
#include "editor/document/renumbering.h"

namespace editor {

namespace {

// What DeleteRoom(n) makes of an exit.
std::int64_t Lowered(std::int64_t exit, std::int64_t n)
{
    if (exit == n)
        return 0;
    return exit > n ? exit - 1 : exit;
}

// The exit that most likely became this one. Only cleared exits (now 0) can be
// told wrongly; they are the remembered ones.
std::int64_t Raised(std::int64_t exit, std::int64_t n)
{
    return exit >= n && exit != 0 ? exit + 1 : exit;
}

void RaiseExits(rooms::Tsoba& room, std::int64_t n)
{
    for (const auto direction : rooms::Directions) {
        std::int64_t& exit = rooms::Exit(room, direction);
        exit = Raised(exit, n);
    }
}

} // namespace

std::vector<RememberedExit> ExitsToRemember(const rooms::RoomList& list, std::int64_t n, std::int64_t skip)
{
    std::vector<RememberedExit> remembered;
    for (const rooms::TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get()) {
        if (node->Id == skip)
            continue;
        for (std::size_t side = 0; side < rooms::Directions.size(); ++side) {
            const std::int64_t exit = rooms::Exit(node->Room, rooms::Directions[side]);
            // With n at 3, an exit to 5 becomes 4 and then 5 again, but an exit to 3 becomes 0 and
            // stays 0, so it is remembered.
            if (Raised(Lowered(exit, n), n) != exit)
                remembered.push_back({node->Id, side, exit});
        }
    }
    return remembered;
}

void Undelete(rooms::RoomList& list, std::int64_t n, rooms::TNizSoba* removed,
              const std::vector<RememberedExit>& remembered)
{
    const std::int64_t position = removed->Id;
    auto next = remembered.begin();
    rooms::NodeLink* link = &list.FirstRoom;
    for (rooms::TNizSoba* node = link->get(); node; link = &node->Next, node = link->get()) {
        if (node->Id == position) {
            // The walk goes on from node, not from removed, so the room put back keeps its own
            // number and exits.
            removed->Next = *link;
            *link = rooms::NodeLink(removed);
        }
        // Must come before the record is read, which names rooms by their numbers before the
        // deletion.
        if (node->Id >= position)
            ++node->Id;
        RaiseExits(node->Room, n);
        for (; next != remembered.end() && next->Room == node->Id; ++next)
            rooms::Exit(node->Room, rooms::Directions[next->Side]) = next->Value;
    }
    // No room left had this number, so removed was the last one; link is now the open end of the
    // list.
    if (position > list.RoomCount) {
        *link = rooms::NodeLink(removed);
        list.LastRoom = removed;
    }
    ++list.RoomCount;
}

} // namespace editor
