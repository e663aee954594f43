#include "game/window/controls_form.h"

#include "ui_controls_form.h"
#include "runtime/ascii_case.h"
#include "widgets/ansi_text.h"
#include "widgets/design_font.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/one_line_edit.h"

#include <QKeyEvent>
#include <QLineEdit>


namespace game::window {

TControlsForm::TControlsForm(widgets::Dialogs& dialogs, std::string controlsFile, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::ControlsForm>()),
      dialogs_(dialogs),
      controlsFile_(std::move(controlsFile))
{
    widgets::SubstituteDesignFont();
    ui_->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // Opened where it was designed, not centred on the main window.
    move(365, 109);
    // A keyword is as long as the player makes it, on one line: a line break would split the file's lines.
    for (const auto& [edit, field] : EditFields())
        widgets::MakeOneLineOfAnyLength(*edit);

    connect(ui_->btnOk, &QPushButton::clicked, this, &TControlsForm::btnOkClick);
    connect(ui_->btnCancel, &QPushButton::clicked, this, &TControlsForm::btnCancelClick);
}

TControlsForm::~TControlsForm() = default;

void TControlsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TControlsForm::keyPressEvent(QKeyEvent* event)
{
    // Escape closes nothing here; only "Ok", "Cancel" and the close box do.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TControlsForm::FormShow()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        game::LoadControls(controlsFile_, controls_);
        for (const auto& [edit, field] : EditFields())
            edit->setText(widgets::ToQString(controls_.*field));
    });
}

void TControlsForm::btnOkClick()
{
    widgets::RunGuarded(dialogs_, this, [this] {
        StoreEdits();
        game::SaveControls(controlsFile_, controls_);
        accept();
    });
}

void TControlsForm::btnCancelClick()
{
    reject();
}

void TControlsForm::StoreEdits()
{
    for (const auto& [edit, field] : EditFields())
        controls_.*field = runtime::UpperCase(widgets::ToAnsi(edit->text()));
}

std::array<TControlsForm::EditField, 8> TControlsForm::EditFields() const
{
    return {{
        {ui_->edtHelp, &game::TKontrole::Help},
        {ui_->edtQuit, &game::TKontrole::Quit},
        {ui_->edtLook, &game::TKontrole::Look},
        {ui_->edtGo, &game::TKontrole::Go},
        {ui_->edtWest, &game::TKontrole::West},
        {ui_->edtEast, &game::TKontrole::East},
        {ui_->edtNorth, &game::TKontrole::North},
        {ui_->edtSouth, &game::TKontrole::South},
    }};
}

} // namespace game::window
