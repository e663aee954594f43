#pragma once
// "Prikazi mapu": the picture of the map in the editor in a window of its own,
// made again whenever the rooms change while it is open, with the room the
// author works on marked; a room clicked asks the editor to show it.

#include "editor/document/document_viewer.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class TMapForm;
}

namespace editor {

class MapDocument;
class MapPicture;
class MapView;

class TMapForm final : public QWidget, private DocumentViewer {
    Q_OBJECT

public:
    // Follows document from now on; it must outlive the window.
    explicit TMapForm(MapDocument& document, QWidget* parent = nullptr);
    ~TMapForm() override;

    // Shows the picture of the map as it is now.
    void Open();

    MapView& View();

signals:
    void RoomChosen(std::int64_t room);

private:
    void RoomChanged(std::int64_t room, RoomChange change) override;
    void RoomAdded(std::int64_t room, Renumbering renumbering) override;
    void RoomDeleted(std::int64_t room, Renumbering renumbering) override;
    void RoomsReplaced() override;
    void CurrentRoomMoved(std::int64_t room, Shown shown) override;

    // A new picture of the whole map, while the window is shown: laid out anew,
    // or with the rooms where they stood in the picture shown, as renumbered.
    void ShowMap();
    void LayOutAgain(std::int64_t deleted, std::int64_t added);
    void ShowPicture(std::unique_ptr<MapPicture> picture);

    MapDocument& document_;
    std::unique_ptr<Ui::TMapForm> ui_;
};

// What the window says above the picture: the marks (far exits only where there
// are some), or that the map was too large to lay out.
QString MapCaption(std::int64_t rooms, std::size_t blocks, bool inRows, bool farExits);

} // namespace editor
