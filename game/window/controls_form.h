#pragma once
// The Controls dialog: shows the eight keywords of the controls file each time it
// opens and, on "Ok", writes them back upper-cased. It shares nothing with the
// main window but that file. Without a file to read and with nothing typed yet it
// starts from the sample keyword file, and it writes no empty keyword.

#include "game/core/keyword_fields.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>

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
    // sampleFile: the keywords shown when controlsFile cannot be read; none when empty.
    explicit TControlsForm(widgets::Dialogs& dialogs, std::string controlsFile = "Controls.txt",
                           QWidget* parent = nullptr, std::string sampleFile = {});
    ~TControlsForm() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct EditField {
        QLineEdit* Edit = nullptr;
        std::string game::TKontrole::*Keyword = nullptr;
    };

    void FormShow();
    void btnOkClick();
    void btnCancelClick();
    // Fills the edits from the sample keywords when nothing is typed in them; false when that fails.
    bool ShowSampleKeywords();
    bool AllEditsEmpty() const;
    // Each edit with its keyword, in the game's order of keyword fields; the one
    // pairing for both directions.
    std::array<EditField, game::KeywordFields.size()> EditFields() const;

    std::unique_ptr<Ui::ControlsForm> ui_;
    widgets::Dialogs& dialogs_;
    std::string controlsFile_;
    std::string sampleFile_;
    game::TKontrole controls_;
};

} // namespace game::window
