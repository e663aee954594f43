#pragma once
// "Proveri prolaze": the result of each walkthrough replayed on the map in the
// editor, one line each, as roommap test prints them, and under them what all
// of them covered: the summary, and each room never entered and exit never
// taken a row that, chosen, asks the editor to show its room.

#include "editor/finding_list_model.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QModelIndex;

namespace Ui {
class TWalkthroughForm;
}

namespace editor {

class TWalkthroughForm final : public QWidget {
    Q_OBJECT

public:
    explicit TWalkthroughForm(QWidget* parent = nullptr);
    ~TWalkthroughForm() override;

    // Lines that start with "ok " passed; coverage: the rows of what they covered.
    void ShowResults(const std::vector<std::string>& lines, std::vector<MapFinding> coverage);

signals:
    // The author chose a row of the coverage that names this room.
    void RoomChosen(std::int64_t room);

private:
    void RowChosen(const QModelIndex& index);

    std::unique_ptr<Ui::TWalkthroughForm> ui_;
    FindingListModel coverage_;
};

} // namespace editor
