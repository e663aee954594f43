#pragma once
// The game window: the status log, the command box and the menus. It hosts the
// game (questions, file choice, errors, ending) and passes every click on to it.

#include "game/core/command_history.h"
#include "game/core/game.h"
#include "game/core/game_host.h"
#include "game/core/player_settings.h"
#include "game/core/running_transcript.h"
#include "game/core/reply_history.h"

#include <QFont>
#include <QMainWindow>
#include <QRect>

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

// The map beside the running executable and "Controls.txt" in the current folder.
GameFiles DefaultGameFiles();

// Where start-up puts the player: room 1, or the room of the last game kept for
// the map (room 1, with the reason in an error box, when there is none).
enum class FirstGame { New, ContinuingTheLast };

// A game on what its caller holds (the editor's play-test): its map and keywords,
// the room it starts in, a viewer that records the log from before start-up on
// (it must outlive the window), and a note shown once the first game is set up.
struct HeldGame {
    game::GameSources Sources;
    std::int64_t StartRoom = 1;
    game::LogViewer* Recorder = nullptr;
    std::string Note{};
    bool KeepsLastGame = false; // the player's last game is the installed game's, not a play-test's
    FirstGame First = FirstGame::New; // ContinuingTheLast needs KeepsLastGame; StartRoom is then 0
};

class TMainForm final : public QMainWindow, private game::GameHost {
    Q_OBJECT

public:
    // Construction runs start-up, so the first game is set up before the window shows.
    explicit TMainForm(widgets::Dialogs& dialogs, const GameFiles& files = DefaultGameFiles(),
                       FirstGame first = FirstGame::New, QWidget* parent = nullptr);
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
    // Ctrl+Plus, Ctrl+Minus: the log and the command box a zoom level larger or
    // smaller, as a browser zooms; Ctrl+0: as designed.
    void ZoomLog(int step);
    void actNormalLogExecute();
    // The log and the command box in the zoom's size, the box as high as its
    // text then needs and the log giving up that height, the newest line kept
    // in view when it was.
    void ApplyZoom(int percent);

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
    FirstGame first_ = FirstGame::New;
    // As the form was designed, which every zoom scales.
    struct Designed {
        QFont LogFont, CommandFont;
        QRect Log, Command, Button;
    };
    Designed designed_;
};

} // namespace game::window
