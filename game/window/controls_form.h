#pragma once
// The Controls dialog: shows the eight keywords of the controls file each time it
// opens and, on "Ok", writes them back upper-cased. It shares nothing with the
// main window but that file.

#include "game/core/controls.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <utility>

class QLineEdit;

namespace Ui {
class ControlsForm;
}

namespace widgets {
class Dialogs;
}

namespace game::window {

class TControlsForm final : public QDialog {
    Q_OBJECT

public:
    explicit TControlsForm(widgets::Dialogs& dialogs, std::string controlsFile = "Controls.txt",
                           QWidget* parent = nullptr);
    ~TControlsForm() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    using EditField = std::pair<QLineEdit*, std::string game::TKontrole::*>;

    void FormShow();
    void btnOkClick();
    void btnCancelClick();
    void StoreEdits();
    // Each edit with its keyword, in record order; the one pairing for both directions.
    std::array<EditField, 8> EditFields() const;

    std::unique_ptr<Ui::ControlsForm> ui_;
    widgets::Dialogs& dialogs_;
    std::string controlsFile_;
    game::TKontrole controls_;
};

} // namespace game::window
