#include "game/window/controls_form.h"

#include "game/core/keyword_fields.h"
#include "ui_controls_form.h"
#include "widgets/ansi_text.h"
#include "widgets/design_font.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/one_line_edit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>


namespace game::window {

TControlsForm::TControlsForm(widgets::Dialogs& dialogs, std::string controlsFile, QWidget* parent,
                             std::string sampleFile)
    : QDialog(parent),
      ui_(std::make_unique<Ui::ControlsForm>()),
      dialogs_(dialogs),
      controlsFile_(std::move(controlsFile)),
      sampleFile_(std::move(sampleFile))
{
    widgets::SubstituteDesignFont();
    ui_->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // Opened where it was designed, not centred on the main window.
    move(365, 109);
    // A keyword is as long as the player makes it, on one line: a line break would split the file's lines.
    for (const EditField& field : EditFields())
        widgets::MakeOneLineOfAnyLength(*field.Edit);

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
    const bool read = widgets::RunGuarded(dialogs_, this, [this] { game::LoadControls(controlsFile_, controls_); });
    if (!read && !ShowSampleKeywords())
        return;
    for (const EditField& field : EditFields())
        field.Edit->setText(widgets::ToQString(controls_.*field.Keyword));
}

bool TControlsForm::ShowSampleKeywords()
{
    if (sampleFile_.empty() || !AllEditsEmpty())
        return false;
    return widgets::RunGuarded(dialogs_, this, [this] { game::LoadControls(sampleFile_, controls_); });
}

void TControlsForm::btnOkClick()
{
    game::TypedKeywords typed;
    for (std::size_t i = 0; i < typed.size(); ++i)
        typed[i] = EditFields()[i].Edit->text().toStdString();
    const game::KeywordCheck check = game::CheckKeywords(typed);
    if (const std::string refusal = check.Refusal(); !refusal.empty()) {
        dialogs_.ShowMessage(this, QString::fromStdString(refusal));
        for (const EditField& field : EditFields())
            if (field.Edit->text().isEmpty()) {
                field.Edit->setFocus(Qt::OtherFocusReason);
                break;
            }
        return;
    }
    widgets::RunGuarded(dialogs_, this, [this, &check] {
        controls_ = check.Stored;
        game::SaveControls(controlsFile_, controls_);
        if (const std::string afterStoring = check.AfterStoring(); !afterStoring.empty())
            dialogs_.ShowMessage(this, QString::fromStdString(afterStoring));
        accept();
    });
}

void TControlsForm::btnCancelClick()
{
    reject();
}

bool TControlsForm::AllEditsEmpty() const
{
    return std::ranges::all_of(EditFields(), [](const EditField& field) { return field.Edit->text().isEmpty(); });
}

std::array<TControlsForm::EditField, game::KeywordFields.size()> TControlsForm::EditFields() const
{
    std::array<EditField, game::KeywordFields.size()> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const game::KeywordField& keyword = game::KeywordFields[i];
        const QString name = QStringLiteral("edt") + QString::fromUtf8(keyword.Name);
        fields[i] = {findChild<QLineEdit*>(name), keyword.Keyword};
    }
    return fields;
}

} // namespace game::window
