#include "editor/room_lines_window.h"

#include "editor/current_row_teller.h"
#include "editor/document/map_document.h"

#include <QListView>

namespace editor {

RoomLinesWindow::RoomLinesWindow(MapDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document)
{
    document_.AddViewer(this);
}

RoomLinesWindow::~RoomLinesWindow()
{
    document_.RemoveViewer(this);
}

void RoomLinesWindow::ShowLinesIn(QListView& list)
{
    list_ = &list;
    list.setModel(&lines_);
    connect(&list, &QListView::clicked, this, &RoomLinesWindow::LineChosen);
    connect(&list, &QListView::activated, this, &RoomLinesWindow::LineChosen);
    new CurrentRowTeller(list);
}

void RoomLinesWindow::ShowLines(std::vector<MapFinding> lines)
{
    ReplaceKeepingTheChosen(*list_, lines_, std::move(lines));
    stale_ = false;
}

void RoomLinesWindow::Open()
{
    if (stale_)
        MakeLines();
    show();
    raise();
}

void RoomLinesWindow::OpenAnew()
{
    stale_ = true;
    Open();
}

void RoomLinesWindow::RoomChanged(std::int64_t /*room*/, RoomChange change)
{
    if (Follows(change))
        MapChanged();
}

void RoomLinesWindow::RoomAdded(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    MapChanged();
}

void RoomLinesWindow::RoomDeleted(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    MapChanged();
}

void RoomLinesWindow::RoomsReplaced()
{
    MapChanged();
}

void RoomLinesWindow::MapChanged()
{
    if (isVisible())
        MakeLines();
    else
        stale_ = true;
}

void RoomLinesWindow::LineChosen(const QModelIndex& index)
{
    if (const std::int64_t room = RoomOfRow(index); room > 0)
        emit RoomChosen(room);
}

} // namespace editor
