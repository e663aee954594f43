#pragma once
// "Proveri mapu": the findings of roommap's check for the map in the editor, one
// line each, following every change of the rooms' exits while the window is
// open; choosing one that names a room asks the editor to show that room. The
// finding chosen stays chosen across changes as long as the check still finds it.

#include "editor/document/document_viewer.h"
#include "editor/finding_list_model.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QEvent;
class QModelIndex;

namespace Ui {
class TCheckForm;
}

namespace editor {

class MapDocument;

class TCheckForm final : public QWidget, private DocumentViewer {
    Q_OBJECT

public:
    // Follows document from now on; it must outlive the window.
    explicit TCheckForm(MapDocument& document, QWidget* parent = nullptr);
    ~TCheckForm() override;

    // Shows the findings for the map as it is now.
    void Open();

signals:
    // The author chose a finding that names this room.
    void RoomChosen(std::int64_t room);

private:
    // The check reads the rooms' exits and their number, never a description.
    void RoomChanged(std::int64_t room, RoomChange change) override;
    void RoomAdded(std::int64_t room, Renumbering renumbering) override;
    void RoomDeleted(std::int64_t room, Renumbering renumbering) override;
    void RoomsReplaced() override;

    // Checked again at once while the window is shown, else when it is opened.
    void MapChanged();
    void ShowFindings();
    // Widens the window, within the screen, so that its rows are shown whole.
    void FitRows();
    void ListBox1Click(const QModelIndex& index);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tells a screen reader the finding the keys start from, once the list has the focus.
    void TellCurrentFinding();

    MapDocument& document_;
    std::unique_ptr<Ui::TCheckForm> ui_;
    FindingListModel findings_;
    bool stale_ = true;
};

} // namespace editor
