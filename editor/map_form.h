#pragma once
// "Prikazi mapu": the picture of the map in the editor in a window of its own,
// made again whenever the rooms change while it is open, with the room the
// author works on marked and, asked for, the walkthroughs' coverage; a room
// clicked asks the editor to show it.

#include "editor/document/document_viewer.h"
#include "mappicture/map_picture.h"
#include "rooms/room.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace Ui {
class TMapForm;
}

namespace mappicture {
class LiveLayout;
class MapPicture;
}

namespace editor {

class MapDocument;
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

    // Shows on the picture what the walkthroughs last checked never reached (a
    // room each; empty for nothing), until the rooms or their exits change.
    void ShowCoverage(std::vector<mappicture::RoomCoverage> coverage);

signals:
    void RoomChosen(std::int64_t room);

private:
    void RoomChanged(std::int64_t room, RoomChange change) override;
    void RoomAdded(std::int64_t room, Renumbering renumbering) override;
    void RoomDeleted(std::int64_t room, Renumbering renumbering) override;
    void RoomsReplaced() override;
    void CurrentRoomMoved(std::int64_t room, Shown shown) override;

    // A new picture of the map, while the window is shown: laid out anew, or
    // after a change to the rooms, with only the rooms it touched placed again.
    void ShowMap();
    template <typename Change>
    void FollowLayout(Change change);
    void ShowPicture(std::unique_ptr<mappicture::MapPicture> picture);
    bool Following();
    // An edit of the rooms or their exits: the coverage is of another map now.
    void DropCoverage();
    void ShowCaption();
    const rooms::TNizSoba* Room(std::int64_t room) const;

    MapDocument& document_;
    std::unique_ptr<Ui::TMapForm> ui_;
    std::unique_ptr<mappicture::LiveLayout> layout_; // of the picture shown
    std::vector<mappicture::RoomCoverage> coverage_;
};

// What the window says above the picture: the marks (far exits only where there
// are some, the coverage only while it is shown), or that the map was too large to lay out.
QString MapCaption(std::int64_t rooms, std::size_t blocks, bool inRows, bool farExits, bool coverage = false);

} // namespace editor
