#pragma once
// The entries of the editor's lists, following the map document: the room
// chooser's "1".."RoomCount" and the exit choosers' "0".."RoomCount".

#include "editor/document/document_viewer.h"
#include "editor/number_list_model.h"

namespace editor {

class MapDocument;

class RoomNumberLists final : public DocumentViewer {
public:
    // Follows document from now on; it must outlive the lists.
    explicit RoomNumberLists(MapDocument& document);
    ~RoomNumberLists() override;
    RoomNumberLists(const RoomNumberLists&) = delete;
    RoomNumberLists& operator=(const RoomNumberLists&) = delete;

    NumberListModel& RoomNumbers() { return roomNumbers_; }
    NumberListModel& ExitNumbers() { return exitNumbers_; }

    void RoomAdded(std::int64_t room, Renumbering renumbering) override;
    void RoomDeleted(std::int64_t room, Renumbering renumbering) override;
    // Cut back to their design and refilled, as the author sees them rebuilt.
    void RoomsReplaced() override;

private:
    void Follow();

    MapDocument& document_;
    NumberListModel roomNumbers_{1, 0};
    NumberListModel exitNumbers_{0, 0};
};

} // namespace editor
