#pragma once
// "Uporedi sa…": the map in the editor compared with a map file, as roommap diff
// compares them (the file's map the old one, the editor's the new): one line a
// change, following every change of the map while the window is open. Choosing
// a line that names a room of the editor's map asks the editor to show it.

#include "editor/room_lines_window.h"
#include "rooms/room.h"
#include "runtime/file_system.h"

#include <memory>
#include <string>

namespace Ui {
class TCompareForm;
}

namespace editor {

class TCompareForm final : public RoomLinesWindow {
    Q_OBJECT

public:
    // Follows document from now on; it must outlive the window.
    explicit TCompareForm(MapDocument& document, QWidget* parent = nullptr);
    ~TCompareForm() override;

    // Reads the map file through files and shows the map compared with it.
    // Throws runtime::Error when the file cannot be read or is damaged; the
    // window then stays as it was.
    void CompareWith(const std::string& fileName, const runtime::FileSystem& files);

private:
    void MakeLines() override;
    bool Follows(RoomChange /*change*/) const override { return true; }

    std::unique_ptr<Ui::TCompareForm> ui_;
    rooms::RoomList fileMap_;
    std::string fileName_;
};

} // namespace editor
