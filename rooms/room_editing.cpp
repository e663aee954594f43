/*
 * Appends, unlinks and copies rooms while keeping Ids in step with list order. Deletion unlinks
 * the node and then releases it to the store; copying appends one room at a time, so the copy is
 * numbered by the same code.
 */
#include "rooms/room_editing.h"

namespace rooms {

void AddRoom(RoomList& list)
{
    AppendRoom(list, list.Store.NewNode());
}

void AppendRoom(RoomList& list, TNizSoba* added)
{
    ++list.RoomCount;
    added->Id = list.RoomCount;
    if (!list.FirstRoom)
        list.FirstRoom = NodeLink(added);
    else
        list.LastRoom->Next = NodeLink(added);
    list.LastRoom = added;
    list.CurrentRoom = added;
}

RoomList CopyRooms(const RoomList& list)
{
    RoomList copy;
    for (const TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get()) {
        AddRoom(copy);
        copy.LastRoom->Room = node->Room;
    }
    copy.CurrentRoom = nullptr;
    return copy;
}


void DeleteRoom(RoomList& list, std::int64_t n)
{
    if (TNizSoba* removed = UnlinkRoom(list, n))
        list.Store.Release(removed);
}

TNizSoba* UnlinkRoom(RoomList& list, std::int64_t n)
{
    TNizSoba* doomed = FindRoom(list, n);
    if (!doomed)
        return nullptr;

    // link is the pointer that leads to doomed, FirstRoom itself for the head, so one assignment
    // unlinks either. before stays null for the head, leaving LastRoom null when the only room
    // goes.
    TNizSoba* before = nullptr;
    NodeLink* link = &list.FirstRoom;
    while (link->get() != doomed) {
        before = link->get();
        link = &before->Next;
    }
    if (list.LastRoom == doomed)
        list.LastRoom = before;
    if (list.CurrentRoom == doomed)
        list.CurrentRoom = nullptr;
    *link = doomed->Next;
    doomed->Next = nullptr;
    --list.RoomCount;

    // Deleting room 2 of 4 turns Ids 1, 3, 4 into 1, 2, 3; an exit to 4 becomes 3.
    for (TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get()) {
        if (node->Id > n)
            --node->Id;
        RoomExits exits = ExitsOf(node->Room);
        for (std::int64_t& exit : exits)
            exit = RenumberedExit(exit, n);
        SetExits(node->Room, exits);
    }
    return doomed;
}

} // namespace rooms
