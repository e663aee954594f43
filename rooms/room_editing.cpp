#include "room_editing.h"

namespace rooms {

void AddRoom(RoomList& list)
{
    auto node = std::make_unique<TNizSoba>();
    ++list.RoomCount;
    node->Id = list.RoomCount;
    TNizSoba* added = node.get();
    if (!list.FirstRoom)
        list.FirstRoom = std::move(node);
    else
        list.LastRoom->Next = std::move(node);
    list.LastRoom = added;
    list.CurrentRoom = added;
}

namespace {

void RenumberExit(std::int64_t& exit, std::int64_t n)
{
    if (exit == n)
        exit = 0;
    else if (exit > n)
        --exit;
}

} // namespace

void DeleteRoom(RoomList& list, std::int64_t n)
{
    TNizSoba* doomed = FindRoom(list, n);
    if (!doomed)
        return;

    TNizSoba* before = nullptr;
    std::unique_ptr<TNizSoba>* link = &list.FirstRoom;
    while (link->get() != doomed) {
        before = link->get();
        link = &before->Next;
    }
    if (list.LastRoom == doomed)
        list.LastRoom = before;
    if (list.CurrentRoom == doomed)
        list.CurrentRoom = nullptr;
    std::unique_ptr<TNizSoba> removed = std::move(*link);
    *link = std::move(removed->Next);
    removed.reset();
    --list.RoomCount;

    for (TNizSoba* node = list.FirstRoom.get(); node; node = node->Next.get()) {
        if (node->Id > n)
            --node->Id;
        Tsoba& room = node->Room;
        RenumberExit(room.North, n);
        RenumberExit(room.West, n);
        RenumberExit(room.South, n);
        RenumberExit(room.East, n);
    }
}

} // namespace rooms
