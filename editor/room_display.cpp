/*
 * Mirrors the document's current room into number labels, a memo and a spoken notice. The
 * constructor registers the display as a viewer and the destructor takes it off again; in between,
 * CurrentRoomMoved redraws from the document itself, not from the room number it is handed.
 */
#include "editor/room_display.h"

#include "editor/document/map_document.h"
#include "editor/memo_text.h"
#include "editor/spoken_rooms.h"
#include "runtime/conversions.h"
#include "widgets/spoken_notice.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace editor {

namespace {

QString Decimal(std::int64_t value)
{
    return QString::fromStdString(runtime::IntToStr(value));
}

void ClearNumber(QLabel& label)
{
    label.clear();
    label.adjustSize();
}

} // namespace

void ShowNumber(QLabel& label, std::int64_t value)
{
    label.setText(Decimal(value));
    label.adjustSize();
}

RoomDisplay::RoomDisplay(MapDocument& document, const Controls& controls) : document_(document), controls_(controls)
{
    document_.AddViewer(this);
}

RoomDisplay::~RoomDisplay()
{
    document_.RemoveViewer(this);
}

void RoomDisplay::CurrentRoomMoved(std::int64_t /*room*/, Shown shown)
{
    const rooms::TNizSoba* room = document_.CurrentRoom();
    // Without a current room the labels and the memo are emptied and nothing is spoken.
    if (!room) {
        ClearNumber(*controls_.Number);
        for (QLabel* exit : controls_.Exits)
            ClearNumber(*exit);
        controls_.Memo->clear();
        return;
    }
    ShowNumber(*controls_.Number, room->Id);
    for (rooms::Direction direction : rooms::Directions)
        ShowNumber(*controls_.Exits[rooms::DirectionIndex(direction)], rooms::Exit(room->Room, direction));
    // Any other value of shown leaves the memo's text as it is, while numbers and notice are
    // renewed.
    if (shown == Shown::WholeRoom)
        ShowDescription(*controls_.Memo, room->Room.Description);
    controls_.Notice->Say(CompassText(*room));
}

} // namespace editor
