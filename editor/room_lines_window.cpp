/*
 * Keeps a list of findings in step with the map document, making them only when someone can see
 * them. Document events end in MapChanged, which has a visible window call the subclass's
 * MakeLines at once and a hidden one only mark itself stale. ShowLinesIn must run before lines are
 * shown, since ShowLines and FitLines use the list it stores.
 */
#include "editor/room_lines_window.h"

#include "editor/current_row_teller.h"
#include "editor/document/map_document.h"
#include "widgets/close_on_escape.h"

#include <QLayout>
#include <QListView>
#include <QScreen>

#include <algorithm>

namespace editor {

RoomLinesWindow::RoomLinesWindow(MapDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document)
{
    widgets::CloseOnEscape(*this);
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
    if (isVisible())
        FitLines();
}

void RoomLinesWindow::Open()
{
    // True before the first opening as well; ShowLines clears the flag, and the fitting it skips
    // for a hidden window happens after show.
    if (stale_)
        MakeLines();
    show();
    raise();
    FitLines();
}

void RoomLinesWindow::FitLines()
{
    if (lines_.rowCount() == 0)
        return;
    // Applies pending layout changes first, so that the viewport width measured below is current.
    layout()->activate();
    // The list gives every row the size of its last (the check's summary, the
    // longest as a rule), so the window is made as wide as that row.
    const int needed = list_->sizeHintForIndex(lines_.index(lines_.rowCount() - 1)).width() + 2 * list_->spacing();
    const int missing = needed - list_->viewport()->width();
    if (missing <= 0)
        return;
    const int widest = screen() ? screen()->availableGeometry().width() : width() + missing;
    // The screen caps the growth but never shrinks the window: at width 400 with 700 missing on a
    // screen 1000 wide it becomes 1000, while a window already 1200 wide stays 1200.
    resize(std::min(width() + missing, std::max(width(), widest)), height());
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
    // Rows without a room give no positive number and are ignored.
    if (const std::int64_t room = RoomOfRow(index); room > 0)
        emit RoomChosen(room);
}

} // namespace editor
