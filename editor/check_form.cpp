#include "editor/check_form.h"

#include "editor/current_row_teller.h"
#include "editor/document/map_document.h"
#include "editor/document/map_findings.h"
#include "ui_check_form.h"

#include <algorithm>

namespace editor {

TCheckForm::TCheckForm(MapDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), ui_(std::make_unique<Ui::TCheckForm>())
{
    ui_->setupUi(this);
    ui_->ListBox1->setModel(&findings_);
    connect(ui_->ListBox1, &QListView::clicked, this, &TCheckForm::ListBox1Click);
    connect(ui_->ListBox1, &QListView::activated, this, &TCheckForm::ListBox1Click);
    new CurrentRowTeller(*ui_->ListBox1);
    document_.AddViewer(this);
}

TCheckForm::~TCheckForm()
{
    document_.RemoveViewer(this);
}

void TCheckForm::Open()
{
    if (stale_)
        ShowFindings();
    show();
    raise();
}

void TCheckForm::RoomChanged(std::int64_t /*room*/, RoomChange change)
{
    if (change.Exits)
        MapChanged();
}

void TCheckForm::RoomAdded(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    MapChanged();
}

void TCheckForm::RoomDeleted(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    MapChanged();
}

void TCheckForm::RoomsReplaced()
{
    MapChanged();
}

void TCheckForm::MapChanged()
{
    if (isVisible())
        ShowFindings();
    else
        stale_ = true;
}

void TCheckForm::ShowFindings()
{
    ReplaceKeepingTheChosen(*ui_->ListBox1, findings_, CheckRooms(document_.Rooms()));
    stale_ = false;
    const std::vector<MapFinding>& findings = findings_.Findings();
    const auto count = std::count_if(findings.begin(), findings.end(), [](const MapFinding& f) { return !f.Summary; });
    ui_->Label1->setText(count == 0 ? QStringLiteral("Mapa nema gresaka ni upozorenja.")
                                    : QStringLiteral("Nalazi: %1").arg(count));
}

void TCheckForm::ListBox1Click(const QModelIndex& index)
{
    const qint64 room = index.data(FindingListModel::RoomRole).toLongLong();
    if (room > 0)
        emit RoomChosen(room);
}

} // namespace editor
