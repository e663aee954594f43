/*
 * Carries the keywords between a file and the dialog's edits, with controls_ as the stop in
 * between. Showing the dialog loads the file into controls_ and then fills the edits; "Ok" checks
 * the edits, copies them back into controls_ and saves. "Cancel" leaves the file as it was, and
 * the next showing reads it again. Loading and saving run inside RunGuarded, and a false result is
 * taken as a failure.
 */
#include "game/window/controls_form.h"

#include "ui_controls_form.h"
#include "runtime/ansi.h"
#include "runtime/letter_case.h"
#include "widgets/ansi_text.h"
#include "widgets/design_font.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/one_line_edit.h"

#include <QKeyEvent>
#include <QLineEdit>


namespace game::window {

namespace {

const QString EmptyKeywords = QStringLiteral("Every command needs a keyword; these are empty: %1.");
const QString UnheldInKeywords = QStringLiteral(
    "The keywords were saved, but these characters are not in the game's code page, so they were saved as \"?\": %1");

} // namespace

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
    // Freezes the size that setupUi has just given the form, so it has to come after it.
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
    // When neither file can be used the edits are left alone, so keywords typed earlier are still
    // there.
    if (!read && !ShowSampleKeywords())
        return;
    for (const EditField& field : EditFields())
        field.Edit->setText(widgets::ToQString(controls_.*field.Keyword));
}

bool TControlsForm::ShowSampleKeywords()
{
    // The sample is used only if every edit is empty; with seven of the eight empty it is not
    // loaded, since it would replace the one that was typed.
    if (sampleFile_.empty() || EmptyEdits().size() != static_cast<qsizetype>(EditFields().size()))
        return false;
    return widgets::RunGuarded(dialogs_, this, [this] { game::LoadControls(sampleFile_, controls_); });
}

void TControlsForm::btnOkClick()
{
    // An empty keyword is a command nobody can type: the game would answer nothing.
    if (const QStringList empty = EmptyEdits(); !empty.isEmpty()) {
        // The message names all the empty keywords, such as "Go, East", while the focus goes to
        // the first of them.
        dialogs_.ShowMessage(this, EmptyKeywords.arg(empty.join(QStringLiteral(", "))));
        for (const EditField& field : EditFields())
            if (field.Edit->text().isEmpty()) {
                field.Edit->setFocus(Qt::OtherFocusReason);
                break;
            }
        return;
    }
    // The check needs the text as typed: once StoreEdits has converted it to the code page, the
    // characters that do not fit can no longer be told.
    QString typed;
    for (const EditField& field : EditFields())
        typed += field.Edit->text();
    const QString unheld = QString::fromStdString(runtime::UnheldCharacters(typed.toStdString()));
    // The order matters: the message says the keywords were saved, so it follows the save, and
    // accept() comes last, so that an exception while saving skips it and the dialog stays open
    // with the typed text.
    widgets::RunGuarded(dialogs_, this, [this, &unheld] {
        StoreEdits();
        game::SaveControls(controlsFile_, controls_);
        if (!unheld.isEmpty())
            dialogs_.ShowMessage(this, UnheldInKeywords.arg(unheld));
        accept();
    });
}

void TControlsForm::btnCancelClick()
{
    reject();
}

void TControlsForm::StoreEdits()
{
    // Only controls_ gets the upper-cased text; the edits show it the next time the file is read.
    for (const EditField& field : EditFields())
        controls_.*field.Keyword = runtime::UpperCase(widgets::ToAnsi(field.Edit->text()));
}

QStringList TControlsForm::EmptyEdits() const
{
    QStringList empty;
    for (const EditField& field : EditFields())
        if (field.Edit->text().isEmpty())
            empty.append(QLatin1String(field.Name));
    return empty;
}

// The 8 has to equal KeywordFields.size(), which the declaration uses, or the two do not match. An
// entry left out would still compile and leave a null Edit, which the loops over the fields
// dereference.
std::array<TControlsForm::EditField, 8> TControlsForm::EditFields() const
{
    return {{
        {ui_->edtHelp, &game::TKontrole::Help, "Help"},
        {ui_->edtQuit, &game::TKontrole::Quit, "Quit"},
        {ui_->edtLook, &game::TKontrole::Look, "Look"},
        {ui_->edtGo, &game::TKontrole::Go, "Go"},
        {ui_->edtWest, &game::TKontrole::West, "West"},
        {ui_->edtEast, &game::TKontrole::East, "East"},
        {ui_->edtNorth, &game::TKontrole::North, "North"},
        {ui_->edtSouth, &game::TKontrole::South, "South"},
    }};
}

} // namespace game::window
