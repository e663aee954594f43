#pragma once
// "Proveri mapu": the findings of roommap's check for the map in the editor, one
// line each; choosing one that names a room asks the editor to show that room.

#include "editor/document/map_findings.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace Ui {
class TCheckForm;
}

namespace editor {

class TCheckForm final : public QWidget {
    Q_OBJECT

public:
    explicit TCheckForm(QWidget* parent = nullptr);
    ~TCheckForm() override;

    void ShowFindings(const std::vector<MapFinding>& findings);

signals:
    // The author chose a finding that names this room.
    void RoomChosen(std::int64_t room);

private:
    void ListBox1Click();

    std::unique_ptr<Ui::TCheckForm> ui_;
};

} // namespace editor
