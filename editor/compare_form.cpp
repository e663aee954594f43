/*
 * Lists how the document's rooms differ from a map read from a file. CompareWith reads the file
 * once and keeps its rooms and name; MakeLines diffs those kept rooms against the document's
 * present ones, so an edit is compared without reading the file again.
 */
#include "editor/compare_form.h"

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
    : RoomLinesWindow(document, parent), ui_(std::make_unique<Ui::TCompareForm>())
{
    ui_->setupUi(this);
    ShowLinesIn(*ui_->ListBox1);
}

TCompareForm::~TCompareForm() = default;

void TCompareForm::CompareWith(const std::string& fileName, const runtime::FileSystem& files)
{
    // Read into a local: a throw from the reading or the damage check leaves the rooms and name
    // kept from an earlier comparison untouched.
    mapcheck::LoadedMap map;
    map.Report = rooms::LoadRoomsReport(fileName, map.Rooms, rooms::RoomReader::Editor, files);
    if (mapcheck::IsDamaged(map))
        throw runtime::Error("\"" + fileName + "\" is damaged: " + mapcheck::DamageText(map));
    fileMap_ = std::move(map.Rooms);
    fileName_ = fileName;
    OpenAnew();
}

void TCompareForm::MakeLines()
{
    const mapdiff::RoomsByNumber fileRooms(fileMap_);
    const mapdiff::RoomsByNumber editedRooms(Document().Rooms());
    const mapdiff::MapDiff diff = mapdiff::DiffMaps(fileRooms, editedRooms);
    std::vector<MapFinding> lines;
    // Each line takes NewRoom along, the number on the edited side, since choosing a line shows a
    // room of the editor's map.
    for (const mapdiff::DiffLine& line :
         mapdiff::DiffLines(diff, fileRooms, editedRooms, {"\"" + fileName_ + "\"", "the map being edited", ShownCharacters}))
        lines.push_back({line.Text, line.NewRoom});
    ShowLines(std::move(lines));
    const QString file = QString::fromStdString(fileName_);
    ui_->Label1->setText(diff.Equal() ? QStringLiteral("Mapa je ista kao u fajlu %1.").arg(file)
                                      : QStringLiteral("Izmene u odnosu na fajl %1: %2").arg(file).arg(diff.Changes));
}

} // namespace editor
