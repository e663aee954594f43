#include "editor/room_display.h"

#include "editor/document/map_document.h"
#include "editor/memo_text.h"
#include "runtime/conversions.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace editor {

void ShowNumber(QLabel& label, std::int64_t value)
{
    label.setText(QString::fromStdString(runtime::IntToStr(value)));
    label.adjustSize();
}

namespace {

void ClearNumber(QLabel& label)
{
    label.clear();
    label.adjustSize();
}

} // namespace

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
    if (shown == Shown::WholeRoom)
        ShowDescription(*controls_.Memo, room->Room.Description);
}

} // namespace editor
