/*
 * Mirrors the map document's current room in labels and a memo, registered as a viewer from
 * constructor to destructor. A move to a room fills the number and exit labels, then the chooser
 * descriptions, which are read back from those labels, and then speaks the notice. A pick in a
 * chooser goes through the same labels, so they are the state the descriptions rest on.
 */
#include "editor/room_display.h"

#include "editor/document/map_document.h"
#include "editor/memo_text.h"
#include "editor/spoken_rooms.h"
#include "runtime/conversions.h"
#include "widgets/spoken_notice.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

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

// The decimal text of value into a number label, sized to it with its left edge kept.
void ShowNumber(QLabel& label, std::int64_t value)
{
    label.setText(Decimal(value));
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
    // Null when no room is current: the compass and memo are emptied and the notice is not spoken.
    const rooms::TNizSoba* room = document_.CurrentRoom();
    if (!room) {
        ClearNumber(*controls_.Number);
        for (QLabel* exit : controls_.Exits)
            ClearNumber(*exit);
        DescribeExits();
        controls_.Memo->clear();
        return;
    }
    ShowNumber(*controls_.Number, room->Id);
    for (rooms::Direction direction : rooms::Directions)
        ShowNumber(*controls_.Exits[rooms::DirectionIndex(direction)], rooms::Exit(room->Room, direction));
    DescribeExits();
    // Other values of shown leave the memo's text untouched while the compass still follows.
    if (shown == Shown::WholeRoom)
        ShowDescription(*controls_.Memo, room->Room.Description);
    controls_.Notice->Say(CompassText(*room));
}

void RoomDisplay::ShowPendingExit(rooms::Direction direction, std::int64_t value)
{
    ShowNumber(*controls_.Exits[rooms::DirectionIndex(direction)], value);
    DescribeExits();
}

void RoomDisplay::DescribeExits()
{
    // Reads the label texts, so callers set the labels first; an empty number label empties the
    // descriptions too.
    for (rooms::Direction direction : rooms::Directions) {
        const std::size_t side = rooms::DirectionIndex(direction);
        controls_.ExitChoosers[side]->setAccessibleDescription(
            ExitDescription(direction, controls_.Number->text(), controls_.Exits[side]->text()));
    }
}

} // namespace editor
