#pragma once
// "Proveri mapu": the findings of roommap's check for the map in the editor, one
// line each, following every change of the rooms' exits while the window is
// open; choosing one that names a room asks the editor to show that room. The
// finding chosen stays chosen across changes as long as the check still finds it.

#include "editor/room_lines_window.h"

#include <memory>

namespace Ui {
class TCheckForm;
}

namespace editor {

class TCheckForm final : public RoomLinesWindow {
    Q_OBJECT

public:
    // Follows document from now on; it must outlive the window.
    explicit TCheckForm(MapDocument& document, QWidget* parent = nullptr);
    ~TCheckForm() override;

private:
    void MakeLines() override;
    // The check reads the rooms' exits and their number, never a description.
    bool Follows(RoomChange change) const override { return change.Exits; }

    std::unique_ptr<Ui::TCheckForm> ui_;
};

} // namespace editor
