/*
 * Ties the main window's widgets to the game: a menu item, button or key becomes a call on game_,
 * run inside Guarded, which afterwards speaks any new reply. The game's text comes back through
 * its log, which the status view, replies_ and an optional recorder follow. For questions, file
 * names, errors and the end of the program the game calls back into the window. The constructor
 * attaches the log's followers and applies the settings before it starts the game, so that the
 * opening text finds everything in place.
 */
#include "game/window/main_form.h"

#include "game/core/kept_transcripts.h"
#include "game/core/last_game.h"
#include "game/core/log_zoom.h"
#include "game/core/map_path.h"
#include "game/window/controls_form.h"
#include "game/window/status_view.h"
#include "ui_main_form.h"
#include "widgets/ansi_text.h"
#include "widgets/design_font.h"
#include "widgets/dialogs.h"
#include "widgets/guarded.h"
#include "widgets/one_line_edit.h"
#include "widgets/spoken_notice.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QMetaObject>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <limits>

namespace game::window {

// Only the map path is worked out here, from where the program lies; the other fields keep their
// defaults.
GameFiles DefaultGameFiles()
{
    return {game::MapPathFor(QCoreApplication::applicationFilePath().toStdString())};
}

// A game played from files has no recorder and no note, and room 0 means that no room is
// prescribed, which leaves FormCreate the choice between a new game and the last one.
TMainForm::TMainForm(widgets::Dialogs& dialogs, const GameFiles& files, FirstGame first, QWidget* parent)
    : TMainForm(dialogs,
                HeldGame{.Sources = {.MapPath = files.MapPath, .ControlsFile = files.ControlsFile},
                         .StartRoom = 0,
                         .KeepsLastGame = true,
                         .First = first},
                parent)
{
}

// Sources and Note are moved out of held one by one, so its other members can still be read after
// that.
TMainForm::TMainForm(widgets::Dialogs& dialogs, HeldGame held, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::MainForm>()),
      dialogs_(dialogs),
      game_(*this, std::move(held.Sources)),
      notice_(widgets::SpokenNotice::AddTo(*this)),
      keptTranscript_(game_.Log(), *this),
      settings_(game::LoadPlayerSettings(game::PlayerSettingsFile())),
      firstRoom_(held.StartRoom),
      recorder_(held.Recorder),
      note_(std::move(held.Note)),
      keepsLastGame_(held.KeepsLastGame),
      first_(held.First)
{
    widgets::SubstituteDesignFont();
    ui_->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The client area has a fixed size; the window is that and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Opened where it was designed.
    move(192, 109);

    // The followers are attached before FormCreate below, or they would miss the game's first
    // text. The recorder may be null and is not owned.
    ui_->memStatus->Follow(&game_.Log());
    game_.Log().AddViewer(&replies_);
    if (recorder_)
        game_.Log().AddViewer(recorder_);

    // A main window has no default button of its own: Enter in the box presses it.
    connect(ui_->txtCommand, &QLineEdit::returnPressed, ui_->btnCommand, &QPushButton::click);
    connect(ui_->btnCommand, &QPushButton::clicked, this, &TMainForm::btnCommandClick);
    // The menu items only trigger the actions, and the actions alone are connected to the
    // handlers, so that a handler runs once whichever of the two is used.
    connect(ui_->itmNewGame, &QAction::triggered, ui_->actNewGame, &QAction::trigger);
    connect(ui_->itmSaveGame, &QAction::triggered, ui_->actSaveGame, &QAction::trigger);
    connect(ui_->itmOpenGame, &QAction::triggered, ui_->actOpenGame, &QAction::trigger);
    connect(ui_->actNewGame, &QAction::triggered, this, &TMainForm::actNewGameExecute);
    connect(ui_->actSaveGame, &QAction::triggered, this, &TMainForm::actSaveGameExecute);
    connect(ui_->actOpenGame, &QAction::triggered, this, &TMainForm::actOpenGameExecute);
    connect(ui_->itmSaveTranscript, &QAction::triggered, this, &TMainForm::itmSaveTranscriptClick);
    connect(ui_->itmExit, &QAction::triggered, this, &TMainForm::itmExitClick);
    // The filter sees the keys of the box and the log before these widgets handle them.
    ui_->txtCommand->installEventFilter(this);
    ui_->memStatus->installEventFilter(this);
    connect(ui_->Controls1, &QAction::triggered, this, &TMainForm::Controls1Click);
    connect(ui_->itmUndoMove, &QAction::triggered, this, &TMainForm::itmUndoMoveClick);
    connect(ui_->itmContinueLastGame, &QAction::triggered, this, &TMainForm::itmContinueLastGameClick);
    connect(ui_->itmHint, &QAction::triggered, this, &TMainForm::itmHintClick);
    connect(ui_->itmKeepTranscripts, &QAction::triggered, this, &TMainForm::itmKeepTranscriptsClick);
    // The log's text size has keys but no menu item; Ctrl+Plus is Ctrl+= on keyboards
    // where plus needs Shift.
    ui_->actLargerLog->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ui_->actSmallerLog->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ui_->actNormalLog->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    addActions({ui_->actLargerLog, ui_->actSmallerLog, ui_->actNormalLog});
    connect(ui_->actLargerLog, &QAction::triggered, this, [this] { ZoomLog(+1); });
    connect(ui_->actSmallerLog, &QAction::triggered, this, [this] { ZoomLog(-1); });
    connect(ui_->actNormalLog, &QAction::triggered, this, &TMainForm::actNormalLogExecute);
    // Taken before ApplySettings, which may zoom: ApplyZoom works from these fonts and places, and
    // a zoomed font recorded here would become the base of every later step.
    designed_ = {ui_->memStatus->font(), ui_->txtCommand->font(), ui_->memStatus->geometry(),
                 ui_->txtCommand->geometry(), ui_->btnCommand->geometry()};

    // A command line is as long as the player makes it, on one line.
    widgets::MakeOneLineOfAnyLength(*ui_->txtCommand);

    ApplySettings();
    KeepTranscripts(settings_.KeepTranscripts);
    if (keepsLastGame_)
        game_.KeepLastGameIn(game::LastGameFolder());
    // While this is set nothing is spoken, and a request to end the program is put off until the
    // event loop runs.
    starting_ = true;
    FormCreate();
    starting_ = false;
    ui_->txtCommand->setFocus();
}

// The members are destroyed after this body, so log and followers all still exist while they are
// parted.
TMainForm::~TMainForm()
{
    game_.Log().RemoveViewer(&replies_);
    ui_->memStatus->Follow(nullptr);
    if (recorder_)
        game_.Log().RemoveViewer(recorder_);
}

void TMainForm::SetControlsForm(TControlsForm& form)
{
    // Kept as a pointer and not owned, so the form has to live as long as the menu can open it.
    // Until it is set, the menu item only reads the keywords again.
    controlsForm_ = &form;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // After the reader has told of the window and its focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QMetaObject::invokeMethod(this, &TMainForm::SpeakNewReply, Qt::QueuedConnection);
}

// Handlers that call the game go through here, so that an exception is dealt with by RunGuarded
// and the reply is spoken in one place, after the handler is done.
template <typename Handler>
void TMainForm::Guarded(Handler&& handler)
{
    widgets::RunGuarded(dialogs_, this, std::forward<Handler>(handler));
    SpeakNewReply();
}

void TMainForm::SpeakNewReply()
{
    // While the window is inactive the reply is not taken but waits in replies_; changeEvent comes
    // back for it when the window is activated.
    if (!starting_ && isActiveWindow())
        Speak(replies_.TakeReply());
}

void TMainForm::Speak(const std::optional<std::string>& reply)
{
    if (reply)
        notice_.Say(widgets::ToQString(*reply).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TMainForm::FormCreate()
{
    Guarded([this] {
        // Continuing the last game goes before a prescribed room, and without either the game
        // starts in the usual way.
        if (first_ == FirstGame::ContinuingTheLast)
            game_.StartFromLastGame();
        else if (firstRoom_ > 0)
            game_.StartInRoom(firstRoom_);
        else
            game_.Start();
        if (note_.empty())
            return;
        // The note is the window's, not the game's: a recording of the game leaves it out.
        if (recorder_)
            game_.Log().RemoveViewer(recorder_);
        game_.ShowNote(note_);
        if (recorder_)
            game_.Log().AddViewer(recorder_);
    });
}

bool TMainForm::FormCloseQuery()
{
    // Stays false if the question ends in an exception, so that a failure keeps the window open.
    bool canClose = false;
    Guarded([this, &canClose] { canClose = game_.CloseQuery(); });
    return canClose;
}

void TMainForm::btnCommandClick()
{
    Guarded([this] {
        // Remembered before the command runs, so that a line whose command fails can be called
        // back. The history takes the text as typed, in UTF-8, and so keeps characters that the
        // game's code page lacks.
        history_.Remember(ui_->txtCommand->text().toStdString());
        game_.EnterCommand(widgets::ToAnsi(ui_->txtCommand->text()));
    });
}

void TMainForm::CommandAnswered()
{
    ui_->txtCommand->clear();
    // A click on the button may have taken the focus from the box.
    ui_->txtCommand->setFocus();
}

void TMainForm::actNewGameExecute()
{
    Guarded([this] { game_.NewGame(); });
}

void TMainForm::actSaveGameExecute()
{
    Guarded([this] { game_.SaveGameChosen(); });
}

void TMainForm::actOpenGameExecute()
{
    Guarded([this] { game_.OpenGameChosen(); });
}

void TMainForm::itmSaveTranscriptClick()
{
    Guarded([this] { game_.SaveTranscriptChosen(); });
}

void TMainForm::itmExitClick()
{
    // Goes through closeEvent, so the menu item asks the same question as the close box.
    close();
}

void TMainForm::itmUndoMoveClick()
{
    Guarded([this] { game_.UndoMove(); });
}

void TMainForm::itmContinueLastGameClick()
{
    Guarded([this] { game_.ContinueLastGame(); });
}

void TMainForm::itmHintClick()
{
    Guarded([this] { game_.Hint(); });
}

void TMainForm::itmKeepTranscriptsClick()
{
    // Qt has already switched the check mark when the action is triggered, so this is the new
    // state.
    settings_.KeepTranscripts = ui_->itmKeepTranscripts->isChecked();
    KeepTranscripts(settings_.KeepTranscripts);
    SaveSettings();
}

void TMainForm::KeepTranscripts(bool keep)
{
    if (!keep) {
        keptTranscript_.Stop();
        return;
    }
    // Each start asks for a file by the present time, so switching off and on again does not
    // simply resume the earlier one.
    Guarded([this] { keptTranscript_.Start(game::NewKeptTranscript(game::KeptTranscriptsFolder(), std::chrono::system_clock::now())); });
}

void TMainForm::ZoomLog(int step)
{
    const int next = game::StepLogZoom(settings_.LogZoom.value_or(game::DesignedLogZoom), step);
    // The designed size is stored as no value at all, so stepping back to it leaves the same
    // settings as actNormalLogExecute does.
    settings_.LogZoom = next == game::DesignedLogZoom ? std::nullopt : std::optional<int>(next);
    ApplySettings();
    SaveSettings();
}

void TMainForm::actNormalLogExecute()
{
    settings_.LogZoom.reset();
    ApplySettings();
    SaveSettings();
}

void TMainForm::ApplySettings()
{
    // setChecked does not emit triggered, so itmKeepTranscriptsClick does not run and nothing is
    // saved from here.
    ui_->itmKeepTranscripts->setChecked(settings_.KeepTranscripts);
    ApplyZoom(settings_.LogZoom.value_or(game::DesignedLogZoom));
}

namespace {

QFont Zoomed(QFont font, int percent)
{
    // The font has to be given in points, as pointSizeF() is -1 for one given in pixels.
    font.setPointSizeF(font.pointSizeF() * percent / game::DesignedLogZoom);
    return font;
}

} // namespace

// Every size and place is worked out from designed_, not from the present state, so repeated steps
// add up no rounding and the way back ends exactly at the design.
void TMainForm::ApplyZoom(int percent)
{
    StatusView& log = *ui_->memStatus;
    // Asked before the font changes, since the new layout may push the newest line out of view.
    const bool newestInView = log.NewestLineInView();
    log.setFont(Zoomed(designed_.LogFont, percent));
    ui_->txtCommand->setFont(Zoomed(designed_.CommandFont, percent));
    // The window keeps its size: the box grows upwards out of the log as its text
    // grows beyond the designed size, the button beside its middle.
    const int grown = std::max(0, QFontMetrics(ui_->txtCommand->font()).height() - QFontMetrics(designed_.CommandFont).height());
    // If the text height goes from 13 to 18, grown is 5: the top of the box and the bottom of the
    // log both rise by 5, and the button by 3, half of it rounded up. A smaller font gives 0 and
    // the designed places.
    ui_->txtCommand->setGeometry(designed_.Command.adjusted(0, -grown, 0, 0));
    log.setGeometry(designed_.Log.adjusted(0, 0, 0, -grown));
    ui_->btnCommand->move(designed_.Button.left(), designed_.Button.top() - grown / 2 - grown % 2);
    if (newestInView)
        log.ShowNewestLine();
}

void TMainForm::SaveSettings()
{
    // The settings are already in effect by now; if the file cannot be written they still hold for
    // this window.
    Guarded([this] { game::SavePlayerSettings(game::PlayerSettingsFile(), settings_); });
}

void TMainForm::Controls1Click()
{
    // exec() returns only when the dialog has closed, so the keywords are read after any save.
    if (controlsForm_)
        controlsForm_->exec();
    // Whichever way the dialog closed, the file is what counts now.
    Guarded([this] { game_.ReloadControls(); });
}

// Returning true keeps an event from the widget, and whatever is not taken here goes on as usual.
// Undo is held back only while the command box is empty; with text in it, the key remains the
// box's own undo.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Left unaccepted, the key goes on to be the Undo Move shortcut.
    if (event->type() == QEvent::ShortcutOverride && watched == ui_->txtCommand && ui_->txtCommand->text().isEmpty()
        && static_cast<const QKeyEvent&>(*event).matches(QKeySequence::Undo))
        return true;
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Keys on the number pad carry this modifier, and without masking it their arrows and page
        // keys would not count as plain ones.
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier) {
            if (watched == ui_->txtCommand && CommandBoxKey(key.key()))
                return true;
            if (watched == ui_->memStatus && StatusLogKey(key.key()))
                return true;
        }
        if (modifiers == Qt::AltModifier && watched == ui_->txtCommand && ReviewKey(key.key()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::CommandBoxKey(int key)
{
    // The page keys scroll the log while the focus stays in the command box, so typing can go on.
    QScrollBar& scroll = *ui_->memStatus->verticalScrollBar();
    switch (key) {
    case Qt::Key_Up:
        ShowInCommandBox(history_.Older(ui_->txtCommand->text().toStdString()));
        return true;
    case Qt::Key_Down:
        ShowInCommandBox(history_.Newer());
        return true;
    case Qt::Key_PageUp:
        scroll.triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_PageDown:
        scroll.triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    case Qt::Key_F6:
        ui_->memStatus->setFocus(Qt::ShortcutFocusReason);
        return true;
    default:
        return false;
    }
}

// Speaks earlier replies again, or later ones, and leaves the text in the box and the log's
// position alone.
bool TMainForm::ReviewKey(int key)
{
    if (key == Qt::Key_Up)
        Speak(replies_.Older());
    else if (key == Qt::Key_Down)
        Speak(replies_.Newer());
    else
        return false;
    return true;
}

// F6 leads back to the command box as it led here, so the key switches between the two; Escape
// works in this direction only.
bool TMainForm::StatusLogKey(int key)
{
    if (key != Qt::Key_F6 && key != Qt::Key_Escape)
        return false;
    ui_->txtCommand->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TMainForm::ShowInCommandBox(const std::optional<std::string>& line)
{
    // No line means there is nothing further that way, and the text in the box stays.
    if (line)
        ui_->txtCommand->setText(QString::fromStdString(*line));
}

bool TMainForm::AskYesNo(const runtime::AnsiText& question)
{
    // What led to the question (the final room, say) is spoken before it.
    SpeakNewReply();
    return dialogs_.Confirm(this, widgets::ToQString(question.Bytes()));
}

void TMainForm::EndApplication()
{
    // During start-up (a Look keyword that is the quit command) nobody listens yet:
    // the program connects after construction, so the end is asked for once its
    // event loop runs.
    if (starting_) {
        QMetaObject::invokeMethod(this, &TMainForm::EndRequested, Qt::QueuedConnection);
        return;
    }
    emit EndRequested();
}

std::optional<std::string> TMainForm::ChooseFileToOpen()
{
    return dialogs_.ChooseFileToOpen(this);
}

std::optional<std::string> TMainForm::ChooseFileToSave()
{
    return dialogs_.ChooseFileToSave(this);
}

std::optional<std::string> TMainForm::ChooseTranscriptFile()
{
    return dialogs_.ChooseFileToSave(this, QStringLiteral("Save Transcript"));
}

void TMainForm::ReportError(const std::string& utf8Message)
{
    // The message is UTF-8, unlike the game's own texts, so it does not go through ToQString,
    // which reads the game's code page.
    dialogs_.ShowError(this, widgets::ErrorText(utf8Message));
}

} // namespace game::window
