#pragma once
// A window of lines about the map in the editor, each naming one of its rooms
// or none, that follows every change of the map while it is open: "Proveri
// mapu" and "Uporedi sa…". Choosing a line that names a room asks the editor
// to show that room; the line chosen stays chosen across changes while it is
// still there, and a screen reader hears the line the keys start from. The
// window widens to show its lines whole, and Escape closes it.

#include "editor/document/document_viewer.h"
#include "editor/document/map_findings.h"
#include "editor/finding_list_model.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QListView;
class QModelIndex;

namespace editor {

class MapDocument;

class RoomLinesWindow : public QWidget, private DocumentViewer {
    Q_OBJECT

public:
    ~RoomLinesWindow() override;

    // Shows the lines for the map as it is now.
    void Open();

signals:
    // The author chose a line that names this room.
    void RoomChosen(std::int64_t room);

protected:
    // Follows document from now on; it must outlive the window.
    RoomLinesWindow(MapDocument& document, QWidget* parent);

    // Once the window's form is set up: the list that shows the lines.
    void ShowLinesIn(QListView& list);
    void ShowLines(std::vector<MapFinding> lines);
    // Open, with the lines made anew even where nothing changed since.
    void OpenAnew();
    MapDocument& Document() const { return document_; }

private:
    // Makes the lines for the map as it is now and shows them with ShowLines.
    virtual void MakeLines() = 0;
    // Whether the lines read the values of a room that change gave it.
    virtual bool Follows(RoomChange change) const = 0;

    void RoomChanged(std::int64_t room, RoomChange change) override;
    void RoomAdded(std::int64_t room, Renumbering renumbering) override;
    void RoomDeleted(std::int64_t room, Renumbering renumbering) override;
    void RoomsReplaced() override;

    // Made again at once while the window is shown, else when it is opened.
    void MapChanged();
    // Widens the window, within the screen, so that its lines are shown whole.
    void FitLines();
    void LineChosen(const QModelIndex& index);

    MapDocument& document_;
    QListView* list_ = nullptr;
    FindingListModel lines_;
    bool stale_ = true;
};

} // namespace editor
