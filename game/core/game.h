#pragma once
// The game: the state of the main window (room list, current room, keywords) and
// everything the player's commands do to it. Each public operation is one handler
// of the window; it reports its errors through the host and never throws.

#include "game/core/controls.h"
#include "game/core/game_host.h"
#include "game/core/last_game.h"
#include "game/core/player_map.h"
#include "game/core/status_log.h"
#include "game/core/way_out.h"
#include "game/core/words.h"
#include "rooms/room.h"
#include "rooms/room_index.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Why no game can be played, and the line that answers every command meanwhile.
struct NoGame {
    enum class Cause {
        NoMap,           // the map is not read yet, cannot be read, holds no rooms or ends early
        KeywordsMissing, // the keyword file could not be read at start-up, nor reloaded since
        NotStarted,      // map and keywords are there; New Game starts a game
    };
    Cause Why;
    std::string Line;
};

// Where a game's map and keywords come from: the files that start-up reads, or
// what the caller holds already (a map being edited, keywords of a tool).
struct GameSources {
    std::string MapPath;                       // read at start-up unless Map is given; the log names it
    std::string ControlsFile = "Controls.txt"; // relative to the current directory, as "Controls.txt" is
    std::optional<rooms::RoomList> Map{};      // played instead of the map file
    // Played instead of the map file without a copy, and given back as it was
    // when the game is destroyed; the caller leaves it alone until then.
    rooms::RoomList* LentMap = nullptr;
    std::optional<TKontrole> Keywords{};       // used instead of the keyword file, also when it is reloaded
};

class Game {
public:
    Game(GameHost& host, std::string mapPath, std::string controlsFile = "Controls.txt");
    Game(GameHost& host, GameSources sources);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Start-up: reads the map and the keywords, then starts a New Game; given a
    // saved game, starts in its room instead, as Open Game does. A saved game that
    // cannot be opened or names no room of the map is reported as an error, and
    // New Game starts.
    void Start(const std::optional<std::string>& savedGame = std::nullopt);
    // Start-up that puts the player into room k instead (room 1 when the map has no such room).
    void StartInRoom(std::int64_t k);
    // Start-up in the room of the last game kept for this map; without one (none
    // kept, another map's, a room this map lacks) the host hears why and New Game starts.
    void StartFromLastGame();

    // New Game: back to the first room with a fresh status log.
    void NewGame();
    // A fresh game in room k, as Open Game starts one; New Game when the map has no such room.
    void PlayInRoom(std::int64_t k);

    // A command line typed by the player: the echo, an empty line and the command;
    // then the host hears that the command was answered and, when the player stands
    // in the final room, is asked whether to play again (unless the host checks
    // later). False when the command ended in an error (the window's box keeps its
    // text and focus then).
    bool EnterCommand(const std::string& typed);
    // The end-of-game check after a typed command: in the final room, asks whether
    // to play again; Yes starts New Game, anything else ends the game.
    void EndOfGameCheck();
    // Whether EndOfGameCheck would ask now.
    bool EndOfGameDue() const;

    // Save Game and Open Game, each with the host's file chooser.
    void SaveGameChosen();
    void OpenGameChosen();
    // Save Transcript: the whole status log into a text file that the host's save
    // chooser names (UTF-8, the platform's line ends); also without a game.
    void SaveTranscriptChosen();

    // Undo Move: back to the room before the last move that changed rooms, as
    // often as there were such moves since New Game or Open Game; reaching the
    // final room ends the history. The log says so and shows the room as look does.
    void UndoMove();

    // Continue Last Game: the room of the game kept for this map, as Open Game
    // does; the log says why when there is none.
    void ContinueLastGame();

    // From now on the game is kept there when it ends by the quit command, a
    // confirmed close or the end of input, and forgotten when it ends won.
    void KeepLastGameIn(std::string folder);
    // The front end has no more input: the game ends and is kept.
    void InputEnded();

    // Hint: a nudge towards the way out of the current room, told in the log
    // as a reply; each hint asked again in the same room tells more (how far,
    // which way, the whole way). Nothing of the game changes.
    void Hint();

    // The window's close request: true when the player confirms.
    bool CloseQuery();

    // After the Controls dialog closed: reloads the keywords and the direction words.
    void ReloadControls();

    // A line for the player from outside the game (the editor's play-test says
    // where its keywords come from), shown before the prompt that waits.
    void ShowNote(std::string_view line);

    // Told of each move through an exit as it is made: the room left, the way
    // and the room entered (a replay counts them for the walkthroughs' coverage).
    // One watcher at a time; an empty one for none.
    using MoveWatcher = std::function<void(std::int64_t from, rooms::Direction way, std::int64_t to)>;
    void WatchMoves(MoveWatcher watcher) { moveWatcher_ = std::move(watcher); }

    StatusLog& Log() { return log_; }
    const StatusLog& Log() const { return log_; }

    const rooms::RoomList& Rooms() const { return rooms_; }
    const TKontrole& Controls() const { return controls_; }
    const DirectionWords& DirectionNames() const { return directionNames_; }
    // The rooms the player has seen in this game.
    const PlayerMap& SeenRooms() const { return seen_; }

    // Why no game can be played now; nothing while a game is in progress.
    const std::optional<NoGame>& WhyNoGame() const { return noGame_; }

    // The files the game reads (its map, its keyword file), which nothing it
    // writes may be: Save Game and Save Transcript refuse them, and so do the
    // transcripts of the front ends.
    std::vector<std::string> FilesRead() const;

private:
    // The room the last game kept for this map was in, or why there is none (UTF-8).
    struct KeptRoom {
        rooms::TNizSoba* Room = nullptr;
        std::string WhyNot;
        std::string Seen; // the rooms the player had seen, as PlayerMap::Bytes keeps them
    };
    // How New Game, Open Game and Continue Last Game leave the rooms seen.
    enum class SeenBefore { Forgotten, Kept };

    // Start-up, then the room startingRoom gives, or New Game when it gives none.
    void StartIn(const std::function<rooms::TNizSoba*()>& startingRoom);
    void LoadMap();
    bool LoadKeywords();
    // Puts the player into room with a fresh transcript: New Game and Open Game.
    void PlayFrom(rooms::TNizSoba& room, SeenBefore seen);
    // Continue Last Game: the kept room with the rooms seen in that game.
    void ContinueFrom(const KeptRoom& kept);
    // Room k of the map; nullptr when it has none.
    rooms::TNizSoba* RoomNumbered(std::int64_t k) const;
    // Without a game to play, says why in the log and returns true.
    bool LoggedWhyNoGame();
    // The saved game's room; nullptr when the file holds no room of this map.
    // Throws InOutError when the file cannot be opened.
    rooms::TNizSoba* SavedRoom(const std::string& fileName) const;
    KeptRoom LastGameRoom() const;
    // The hint for the current room at its grade, one line.
    std::string HintHere();
    void KeepLastGame();
    // After a command that began in room before: a move to another room can be undone.
    void RememberMove(rooms::TNizSoba* before);
    bool InFinalRoom() const;
    void RequestEnd();

    // The command interpreter.
    void ExecuteCommand(const std::string& commandLine);
    // Runs one command; true when it moved the player, so that the Look keyword runs next.
    bool RunCommand(const WordList& words);
    void EchoCommand(const std::string& text);
    void ShowPrompt();
    void ShowPromptUnlessWon();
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
    std::optional<rooms::RoomList> heldMap_;
    // The caller's map, and what of it the game changes, for giving it back.
    struct LentMap {
        rooms::RoomList* Owner = nullptr;
        bool Held = false; // in rooms_ now
        rooms::TNizSoba* CurrentRoom = nullptr;
        std::int64_t RoomCount = 0;
    } lentMap_;
    bool mapFromFile_;
    std::optional<TKontrole> heldKeywords_;
    rooms::RoomList rooms_;
    // How exits and saved games find their rooms: the same rooms as FindRoom, in
    // time that does not grow with the room's number.
    rooms::RoomIndex roomIndex_;
    TKontrole controls_;
    DirectionWords directionNames_;
    StatusLog log_;
    std::optional<NoGame> noGame_;
    std::optional<LastGame> lastGame_;
    std::vector<rooms::TNizSoba*> roomsBeforeMoves_; // the newest last
    MoveWatcher moveWatcher_;
    PlayerMap seen_;
    std::optional<WayOut> wayOut_; // found at the first hint, again after the keywords change
    int hintsHere_ = 0;             // hints asked since the player came into this room
    bool ending_ = false; // the application was asked to end
};

} // namespace game
