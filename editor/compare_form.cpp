#include "editor/compare_form.h"

#include "editor/current_row_teller.h"
#include "editor/document/map_document.h"
#include "mapcheck/map_reading.h"
#include "mapdiff/diff_lines.h"
#include "mapdiff/map_diff.h"
#include "rooms/room_file.h"
#include "runtime/errors.h"
#include "ui_compare_form.h"

#include <vector>

namespace editor {

namespace {

// A line shows so much of a description.
constexpr std::size_t ShownCharacters = 60;

} // namespace

TCompareForm::TCompareForm(MapDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document), ui_(std::make_unique<Ui::TCompareForm>())
{
    ui_->setupUi(this);
    ui_->ListBox1->setModel(&differences_);
    connect(ui_->ListBox1, &QListView::clicked, this, &TCompareForm::ListBox1Click);
    connect(ui_->ListBox1, &QListView::activated, this, &TCompareForm::ListBox1Click);
    new CurrentRowTeller(*ui_->ListBox1);
    document_.AddViewer(this);
}

TCompareForm::~TCompareForm()
{
    document_.RemoveViewer(this);
}

void TCompareForm::CompareWith(const std::string& fileName, const runtime::FileSystem& files)
{
    mapcheck::LoadedMap map;
    map.Report = rooms::LoadRoomsReport(fileName, map.Rooms, rooms::RoomReader::Editor, files);
    if (mapcheck::IsDamaged(map))
        throw runtime::Error("\"" + fileName + "\" is damaged: " + mapcheck::DamageText(map));
    fileMap_ = std::move(map.Rooms);
    fileName_ = fileName;
    ShowDifferences();
    show();
    raise();
}

void TCompareForm::RoomChanged(std::int64_t /*room*/, RoomChange /*change*/)
{
    MapChanged();
}

void TCompareForm::RoomAdded(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    MapChanged();
}

void TCompareForm::RoomDeleted(std::int64_t /*room*/, Renumbering /*renumbering*/)
{
    MapChanged();
}

void TCompareForm::RoomsReplaced()
{
    MapChanged();
}

void TCompareForm::MapChanged()
{
    if (isVisible())
        ShowDifferences();
}

void TCompareForm::ShowDifferences()
{
    const mapdiff::RoomsByNumber fileRooms(fileMap_);
    const mapdiff::RoomsByNumber editedRooms(document_.Rooms());
    const mapdiff::MapDiff diff = mapdiff::DiffMaps(fileRooms, editedRooms);
    std::vector<MapFinding> rows;
    for (const mapdiff::DiffLine& line :
         mapdiff::DiffLines(diff, fileRooms, editedRooms, {"\"" + fileName_ + "\"", "the map being edited", ShownCharacters}))
        rows.push_back({line.Text, line.NewRoom});
    ReplaceKeepingTheChosen(*ui_->ListBox1, differences_, std::move(rows));
    const QString file = QString::fromStdString(fileName_);
    ui_->Label1->setText(diff.Equal() ? QStringLiteral("Mapa je ista kao u fajlu %1.").arg(file)
                                      : QStringLiteral("Izmene u odnosu na fajl %1: %2").arg(file).arg(diff.Changes));
}

void TCompareForm::ListBox1Click(const QModelIndex& index)
{
    const qint64 room = index.data(FindingListModel::RoomRole).toLongLong();
    if (room > 0)
        emit RoomChosen(room);
}

} // namespace editor
