/*
 * Keeps the last entry of two number lists equal to the document's RoomCount, as a viewer from
 * construction to destruction.
 */
#include "editor/room_number_lists.h"

#include "editor/document/map_document.h"

namespace editor {

RoomNumberLists::RoomNumberLists(MapDocument& document) : document_(document)
{
    document_.AddViewer(this);
}

RoomNumberLists::~RoomNumberLists()
{
    document_.RemoveViewer(this);
}

void RoomNumberLists::RoomAdded(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    Follow();
}

void RoomNumberLists::RoomDeleted(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    Follow();
}

void RoomNumberLists::RoomsReplaced()
{
    // Both lists pass through 0 even when the new map has as many rooms as the old.
    roomNumbers_.SetLast(0);
    exitNumbers_.SetLast(0);
    Follow();
}

void RoomNumberLists::Follow()
{
    roomNumbers_.SetLast(document_.Rooms().RoomCount);
    exitNumbers_.SetLast(document_.Rooms().RoomCount);
}

} // namespace editor
