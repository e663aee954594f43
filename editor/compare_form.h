#pragma once
// "Uporedi sa…": the map in the editor compared with a map file, as roommap diff
// compares them (the file's map the old one, the editor's the new): one line a
// change, following every change of the map while the window is open. Choosing
// a line that names a room of the editor's map asks the editor to show it.

#include "editor/document/document_viewer.h"
#include "editor/finding_list_model.h"
#include "rooms/room.h"
#include "runtime/file_system.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QModelIndex;

namespace Ui {
class TCompareForm;
}

namespace editor {

class MapDocument;

class TCompareForm final : public QWidget, private DocumentViewer {
    Q_OBJECT

public:
    // Follows document from now on; it must outlive the window.
    explicit TCompareForm(MapDocument& document, QWidget* parent = nullptr);
    ~TCompareForm() override;

    // Reads the map file through files and shows the map compared with it.
    // Throws runtime::Error when the file cannot be read or is damaged; the
    // window then stays as it was.
    void CompareWith(const std::string& fileName, const runtime::FileSystem& files);

signals:
    // The author chose a line about this room of the editor's map.
    void RoomChosen(std::int64_t room);

private:
    void RoomChanged(std::int64_t room, RoomChange change) override;
    void RoomAdded(std::int64_t room, Renumbering renumbering) override;
    void RoomDeleted(std::int64_t room, Renumbering renumbering) override;
    void RoomsReplaced() override;

    // Compared again at once while the window is shown; CompareWith shows it anew.
    void MapChanged();
    void ShowDifferences();
    void ListBox1Click(const QModelIndex& index);

    MapDocument& document_;
    std::unique_ptr<Ui::TCompareForm> ui_;
    FindingListModel differences_;
    rooms::RoomList fileMap_;
    std::string fileName_;
};

} // namespace editor
