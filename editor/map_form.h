#pragma once
// "Prikazi mapu": the picture of the map in the editor in a window of its own,
// redrawn whenever the map changes; a room clicked asks the editor to show it.

#include "rooms/room.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class TMapForm;
}

namespace editor {

class MapView;

class TMapForm final : public QWidget {
    Q_OBJECT

public:
    explicit TMapForm(QWidget* parent = nullptr);
    ~TMapForm() override;

    // The map as it is now, and the room the editor shows (0 for none).
    void ShowMap(const rooms::RoomList& list, std::int64_t current);
    void ShowCurrent(std::int64_t current);

    MapView& View();

signals:
    void RoomChosen(std::int64_t room);

private:
    std::unique_ptr<Ui::TMapForm> ui_;
};

// What the window says above the picture: the marks, or that the map was too large to lay out.
QString MapCaption(std::int64_t rooms, std::size_t blocks, bool inRows);

} // namespace editor
