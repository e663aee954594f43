#pragma once
// The compass and the memo: the number of the room the author works on in the
// middle, the rooms its exits name around it and its description below,
// following the map document. Each room shown is told to a screen reader as its
// compass, its number and its four exits.

#include "editor/document/document_viewer.h"

#include <array>
#include <cstdint>

class QLabel;
class QPlainTextEdit;

namespace rooms {
struct TNizSoba;
}

namespace widgets {
class SpokenNotice;
}

namespace editor {

class MapDocument;

// The decimal text of value into a number label, sized to it with its left edge kept.
void ShowNumber(QLabel& label, std::int64_t value);

class RoomDisplay final : public DocumentViewer {
public:
    struct Controls {
        QLabel* Number;
        std::array<QLabel*, 4> Exits; // in the direction order: north, west, south, east
        QPlainTextEdit* Memo;
        widgets::SpokenNotice* Notice;
    };

    // Follows document from now on; the controls and document must outlive it.
    RoomDisplay(MapDocument& document, const Controls& controls);
    ~RoomDisplay() override;
    RoomDisplay(const RoomDisplay&) = delete;
    RoomDisplay& operator=(const RoomDisplay&) = delete;

    void CurrentRoomMoved(std::int64_t room, Shown shown) override;

private:
    MapDocument& document_;
    Controls controls_;
};

} // namespace editor
