#pragma once
// The game window: the status log, the command box and the menus. It hosts the
// game (questions, file choice, errors, ending) and passes every click on to it.

#include "game/core/command_history.h"
#include "game/core/game.h"
#include "game/core/game_host.h"
#include "game/core/player_settings.h"
#include "game/core/running_transcript.h"
#include "game/core/reply_history.h"
#include "game/window/status_box_viewer.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ui {
class MainForm;
}

namespace widgets {
class Dialogs;
class SpokenNotice;
}

namespace game::window {

class TControlsForm;

// Where the game reads its map and its keywords.
struct GameFiles {
    std::string MapPath;
    std::string ControlsFile = "Controls.txt";
};

// The smallest and largest point sizes that Ctrl+Minus and Ctrl+Plus give the log.
inline constexpr int SmallestLogPointSize = 6;
inline constexpr int LargestLogPointSize = 40;

// The map beside the running executable and "Controls.txt" in the current folder.
GameFiles DefaultGameFiles();

// A game on what its caller holds (the editor's play-test): its map and keywords,
// the room it starts in, a viewer that records the log from before start-up on
// (it must outlive the window), and a note shown once the first game is set up.
struct HeldGame {
    game::GameSources Sources;
    std::int64_t StartRoom = 1;
    game::LogViewer* Recorder = nullptr;
    std::string Note{};
    bool KeepsLastGame = false; // the player's last game is the installed game's, not a play-test's
};

class TMainForm final : public QMainWindow, private game::GameHost {
    Q_OBJECT

public:
    // Construction runs start-up, so the first game is set up before the window shows.
    explicit TMainForm(widgets::Dialogs& dialogs, const GameFiles& files = DefaultGameFiles(),
                       QWidget* parent = nullptr);
    TMainForm(widgets::Dialogs& dialogs, HeldGame held, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The dialog that "Controls" opens; created after this window, as the program does.
    void SetControlsForm(TControlsForm& form);

    const game::Game& GameState() const { return game_; }

signals:
    // The quit command or declining to play again; the program connects it to the
    // end of its event loop. Asked for during start-up, it comes once that loop runs.
    void EndRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The reply of a handler that ended while a box had the focus is spoken once
    // the window has it back.
    void changeEvent(QEvent* event) override;
    // The keys of the command box and the log: Up and Down walk the history,
    // Alt+Up and Alt+Down speak the earlier and later replies again, Page Up and
    // Page Down scroll the log, F6 moves between box and log, and Escape in the
    // log goes back to the box. Ctrl+Z is Undo Move while the box is empty, and
    // the box's own undo while it holds text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void btnCommandClick();
    void actNewGameExecute();
    void actSaveGameExecute();
    void actOpenGameExecute();
    void itmSaveTranscriptClick();
    void itmExitClick();
    void Controls1Click();
    void itmUndoMoveClick();
    void itmContinueLastGameClick();
    void itmHintClick();
    void itmKeepTranscriptsClick();
    // Ctrl+Plus, Ctrl+Minus: the log's text a point larger or smaller; Ctrl+0: as designed.
    void ChangeLogPointSize(int step);
    void actNormalLogExecute();

    template <typename Handler>
    void Guarded(Handler&& handler);

    bool AskYesNo(const runtime::AnsiText& question) override;
    void EndApplication() override;
    std::optional<std::string> ChooseFileToOpen() override;
    std::optional<std::string> ChooseFileToSave() override;
    std::optional<std::string> ChooseTranscriptFile() override;
    void ReportError(const std::string& utf8Message) override;
    void CommandAnswered() override;

    // Speaks what the game answered since the last reply spoken, while the
    // window has the focus; otherwise it waits for the focus.
    void SpeakNewReply();
    void Speak(const std::optional<std::string>& reply);

    bool CommandBoxKey(int key);
    bool ReviewKey(int key);
    bool StatusLogKey(int key);
    void ShowInCommandBox(const std::optional<std::string>& line);
    // The player's settings into the widgets, and from them into the file.
    void ApplySettings();
    void SaveSettings();
    void KeepTranscripts(bool keep);

    std::unique_ptr<Ui::MainForm> ui_;
    widgets::Dialogs& dialogs_;
    game::Game game_;
    std::unique_ptr<StatusBoxViewer> viewer_;
    game::ReplyHistory replies_;
    widgets::SpokenNotice& notice_;
    game::CommandHistory history_;
    TControlsForm* controlsForm_ = nullptr;
    bool starting_ = false;
    game::RunningTranscript keptTranscript_;
    game::PlayerSettings settings_;
    std::int64_t firstRoom_ = 0; // where start-up puts the player; 0: as the game starts
    game::LogViewer* recorder_ = nullptr;
    std::string note_;
    bool keepsLastGame_ = false;
    int designedLogPointSize_ = 0;
};

} // namespace game::window
