#pragma once
// The game: the state of the main window (room list, current room, keywords) and
// everything the player's commands do to it. Each public operation is one handler
// of the window; it reports its errors through the host and never throws.

#include "game/core/controls.h"
#include "game/core/game_host.h"
#include "game/core/status_log.h"
#include "game/core/words.h"
#include "rooms/room.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The map the game reads: the executable's directory part (up to and including
// the last '/'), less its last five characters, followed by "Fajl/Sobe". The
// characters are those of the name as the system encodes it, UTF-8.
std::string MapPathFor(const std::string& executablePath);

class Game {
public:
    // controlsFile is looked up relative to the current directory, as "Controls.txt" is.
    Game(GameHost& host, std::string mapPath, std::string controlsFile = "Controls.txt");

    // Start-up: reads the map and the keywords, then starts a New Game.
    void Start();

    // New Game: back to the first room with a fresh status log.
    void NewGame();

    // A command line typed by the player: the echo, an empty line and the command.
    // False when the command ended in an error (the box keeps its text and focus then).
    bool EnterCommand(const std::string& typed);

    // After a typed command: in the final room, asks whether to play again.
    void EndOfGameCheck();

    // Save Game and Open Game, each with the host's file chooser.
    void SaveGameChosen();
    void OpenGameChosen();

    // The window's close request: true when the player confirms.
    bool CloseQuery();

    // After the Controls dialog closed: reloads the keywords and the direction words.
    void ReloadControls();

    StatusLog& Log() { return log_; }
    const StatusLog& Log() const { return log_; }

    const rooms::RoomList& Rooms() const { return rooms_; }
    const TKontrole& Controls() const { return controls_; }
    const DirectionWords& DirectionNames() const { return directionNames_; }

    // False when start-up found no map to play (it could not be read, holds no
    // rooms or ends early); the status log then says why.
    bool MapPlayable() const { return mapProblem_.empty(); }

private:
    void LoadMap();
    bool LoadKeywords();
    void BeginTranscript();
    // The line that answers a command while no game is in progress; nothing when one is.
    std::optional<std::string> NoGameLine() const;
    // Without a game to play, says why in the log and returns true.
    bool AnsweredWithoutAGame();
    // Why New Game cannot start; nothing when it can.
    std::optional<std::string> CannotStartLine() const;
    bool InFinalRoom() const;
    void RequestEnd();

    // The command interpreter.
    void ExecuteCommand(const std::string& commandLine);
    // Runs one command; true when it moved the player, so that the Look keyword runs next.
    bool RunCommand(const WordList& words);
    void EchoCommand(const std::string& text);
    void ShowPrompt();
    void PromptStep();
    void ReportUnknownCommand(const WordList& words);
    void LookAround(const WordList& words);
    bool GoDirection(const WordList& words);
    void ShowCommandList(const WordList& words);
    void QuitGame(const WordList& words);

    // Saved games.
    void SaveGame(const std::string& fileName);
    void OpenGame(const std::string& fileName);

    GameHost& host_;
    std::string mapPath_;
    std::string controlsFile_;
    rooms::RoomList rooms_;
    TKontrole controls_;
    DirectionWords directionNames_;
    StatusLog log_;
    std::string mapProblem_;      // the answer to everything when the map gives no game
    std::string keywordProblem_;  // why start-up could not load the keywords
    bool keywordsLoaded_ = false;
    bool ending_ = false;         // the application was asked to end
};

} // namespace game
