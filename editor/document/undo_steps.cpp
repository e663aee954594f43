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

void AddStep::Undo(rooms::RoomList& list, DocumentViewer& tell)
{
    // Exits that named the added room's number before it existed keep naming it.
    (Before ? Before->Next : list.FirstRoom) = nullptr;
    list.LastRoom = Before;
    --list.RoomCount;
    list.CurrentRoom = CurrentBefore;
    tell.RoomDeleted(Added->Id, Renumbering::None);
    tell.CurrentRoomMoved(NumberOf(CurrentBefore), Shown::WholeRoom);
}

void AddStep::Redo(rooms::RoomList& list, DocumentViewer& tell)
{
    rooms::AppendRoom(list, Added);
    tell.RoomAdded(Added->Id, Renumbering::None);
    tell.CurrentRoomMoved(Added->Id, Shown::WholeRoom);
}

void DeleteStep::Undo(rooms::RoomList& list, DocumentViewer& tell)
{
    Undelete(list, N, Removed, Remembered);
    list.CurrentRoom = CurrentBefore;
    tell.RoomAdded(Removed->Id, Renumbering::Exits);
    tell.CurrentRoomMoved(NumberOf(CurrentBefore), Shown::WholeRoom);
}

void DeleteStep::Redo(rooms::RoomList& list, DocumentViewer& tell)
{
    // The same node as the first time: the list is as it was then.
    Removed = rooms::UnlinkRoom(list, N);
    list.CurrentRoom = CurrentAfter;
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

void LoadStep::Swap(rooms::RoomList& list, DocumentViewer& tell)
{
    std::swap(list, Other);
    tell.RoomsReplaced();
    tell.CurrentRoomMoved(NumberOf(list.CurrentRoom), Shown::WholeRoom);
}

void ForgetUndone(std::vector<Step>::iterator first, std::vector<Step>::iterator last, rooms::RoomList& list)
{
    rooms::RoomList* owner = &list;
    for (auto step = first; step != last; ++step) {
        if (auto* add = std::get_if<AddStep>(&*step))
            owner->Store.Release(add->Added);
        // An undone load holds the list that the steps after it were made in.
        else if (auto* load = std::get_if<LoadStep>(&*step))
            owner = &load->Other;
    }
}

} // namespace editor
