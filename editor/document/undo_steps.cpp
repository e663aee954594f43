#include "editor/document/undo_steps.h"

#include "rooms/room_editing.h"

#include <utility>

namespace editor {

namespace {

std::int64_t NumberOf(const rooms::TNizSoba* room)
{
    return room ? room->Id : 0;
}

} // namespace

void AddStep::Undo(HeldMap& map, DocumentViewer& tell)
{
    rooms::RoomList& list = map.Rooms;
    // Exits that named the added room's number before it existed keep naming it.
    (Before ? Before->Next : list.FirstRoom) = nullptr;
    list.LastRoom = Before;
    --list.RoomCount;
    list.CurrentRoom = CurrentBefore;
    tell.RoomDeleted(Added->Id, Renumbering::None);
    tell.CurrentRoomMoved(NumberOf(CurrentBefore), Shown::WholeRoom);
}

void AddStep::Redo(HeldMap& map, DocumentViewer& tell)
{
    rooms::AppendRoom(map.Rooms, Added);
    tell.RoomAdded(Added->Id, Renumbering::None);
    tell.CurrentRoomMoved(Added->Id, Shown::WholeRoom);
}

void DeleteStep::Undo(HeldMap& map, DocumentViewer& tell)
{
    Undelete(map.Rooms, N, Removed, Remembered);
    map.Rooms.CurrentRoom = CurrentBefore;
    tell.RoomAdded(Removed->Id, Renumbering::Exits);
    tell.CurrentRoomMoved(NumberOf(CurrentBefore), Shown::WholeRoom);
}

void DeleteStep::Redo(HeldMap& map, DocumentViewer& tell)
{
    // The same node as the first time: the list is as it was then.
    Removed = rooms::UnlinkRoom(map.Rooms, N);
    map.Rooms.CurrentRoom = CurrentAfter;
    tell.RoomDeleted(Removed->Id, Renumbering::Exits);
    tell.CurrentRoomMoved(NumberOf(CurrentAfter), Shown::WholeRoom);
}

void ConfirmStep::Swap(rooms::RoomList& list, DocumentViewer& tell)
{
    std::swap(Room->Room, Other);
    list.CurrentRoom = Room;
    if (Change.Description || Change.Exits)
        tell.RoomChanged(Room->Id, Change);
    tell.CurrentRoomMoved(Room->Id, Shown::WholeRoom);
}

void LoadStep::Swap(HeldMap& map, DocumentViewer& tell)
{
    std::swap(map, Other);
    tell.RoomsReplaced();
    tell.CurrentRoomMoved(NumberOf(map.Rooms.CurrentRoom), Shown::WholeRoom);
    // The file may have changed since, and the map given back may never have been saved.
    tell.FileChanged(map.File, FileHolds::MaybeAnother);
}

void ForgetUndone(std::vector<Step>::iterator first, std::vector<Step>::iterator last, rooms::RoomList& list)
{
    rooms::RoomList* owner = &list;
    for (auto step = first; step != last; ++step) {
        if (auto* add = std::get_if<AddStep>(&*step))
            owner->Store.Release(add->Added);
        // An undone load holds the list that the steps after it were made in.
        else if (auto* load = std::get_if<LoadStep>(&*step))
            owner = &load->Other.Rooms;
    }
}

} // namespace editor
