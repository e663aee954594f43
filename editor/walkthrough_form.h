#pragma once
// "Proveri prolaze": the result of each walkthrough replayed on the map in the
// editor, one line each, as roommap test prints them.

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TWalkthroughForm;
}

namespace editor {

class TWalkthroughForm final : public QWidget {
    Q_OBJECT

public:
    explicit TWalkthroughForm(QWidget* parent = nullptr);
    ~TWalkthroughForm() override;

    // Lines that start with "ok " passed.
    void ShowResults(const std::vector<std::string>& lines);

private:
    std::unique_ptr<Ui::TWalkthroughForm> ui_;
};

} // namespace editor
