#pragma once
// The compass and the memo: the number of the room the author works on in the
// middle, the rooms its exits name around it and its description below,
// following the map document. Each room shown is told to a screen reader as its
// compass, its number and its four exits, and each exit chooser describes the
// exit of its direction as the compass shows it, since the choosers keep what
// they held when another room is shown.

#include "editor/document/document_viewer.h"

#include <array>
#include <cstdint>

#include "rooms/room.h"

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace widgets {
class SpokenNotice;
}

namespace editor {

class MapDocument;

class RoomDisplay final : public DocumentViewer {
public:
    struct Controls {
        QLabel* Number;
        std::array<QLabel*, 4> Exits; // in the direction order: north, west, south, east
        std::array<QWidget*, 4> ExitChoosers; // in the same order
        QPlainTextEdit* Memo;
        widgets::SpokenNotice* Notice;
    };

    // Follows document from now on; the controls and document must outlive it.
    RoomDisplay(MapDocument& document, const Controls& controls);
    ~RoomDisplay() override;
    RoomDisplay(const RoomDisplay&) = delete;
    RoomDisplay& operator=(const RoomDisplay&) = delete;

    void CurrentRoomMoved(std::int64_t room, Shown shown) override;

    // An exit chooser's pick, into the compass: value on the side of direction.
    void ShowPendingExit(rooms::Direction direction, std::int64_t value);

private:
    void DescribeExits();

    MapDocument& document_;
    Controls controls_;
};

} // namespace editor
