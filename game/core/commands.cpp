// The command interpreter and its four commands.
#include "game/core/game.h"

#include "game/core/texts.h"
#include "runtime/letter_case.h"

#include <optional>
#include <unordered_set>
#include <utility>

namespace game {

// A move hands the Look keyword back here instead of running it from inside the
// go command: the log comes out the same (the outer runs' prompt steps add
// nothing after the inner one), long chains of moves stay off the stack, and a
// Look keyword that is itself a go command cannot walk a circle for ever.
void Game::ExecuteCommand(const std::string& commandLine)
{
    std::unordered_set<const rooms::TNizSoba*> roomsEntered;
    rooms::TNizSoba* before = rooms_.CurrentRoom;
    std::string line = commandLine;
    while (RunCommand(SplitWords(runtime::UpperCase(line)))) {
        // From here each step depends only on the room, so a room met twice means a circle.
        if (!roomsEntered.insert(rooms_.CurrentRoom).second) {
            log_.AddLogLine(texts::InACircle);
            log_.AddLogLine("");
            break;
        }
        seen_.Visit(*rooms_.CurrentRoom);
        line = controls_.Look;
    }
    RememberMove(before);
    ShowPromptUnlessWon();
}

bool Game::RunCommand(const WordList& words)
{
    // A line without words is answered by nothing; the prompt step still follows.
    if (words.empty())
        return false;
    const std::string& command = words.front();
    if (command == controls_.Help)
        ShowCommandList(words);
    else if (command == controls_.Quit)
        QuitGame(words);
    else if (command == controls_.Look)
        LookAround(words);
    else if (command == controls_.Go)
        return GoDirection(words);
    else
        ReportUnknownCommand(words);
    return false;
}

void Game::EchoCommand(const std::string& text)
{
    log_.SetLastLogLine(log_.GetLastLogLine() + text);
}

void Game::ShowPrompt()
{
    if (log_.GetLastLogLine() != texts::Prompt)
        log_.AddLogLine(texts::Prompt);
}

void Game::ShowPromptUnlessWon()
{
    if (rooms_.CurrentRoom->Id < rooms_.RoomCount)
        ShowPrompt();
}

void Game::ReportUnknownCommand(const WordList& words)
{
    log_.AddLogLine(texts::UnknownCommand(JoinWords(words), controls_.Help));
    log_.AddLogLine("");
}

void Game::LookAround(const WordList&)
{
    const rooms::TNizSoba& room = *rooms_.CurrentRoom;
    log_.AppendLogText(room.Room.Description);
    if (room.Id < rooms_.RoomCount) {
        std::string exits;
        bool listed = false;
        for (rooms::Direction direction : rooms::Directions) {
            if (rooms::Exit(room.Room, direction) <= 0)
                continue;
            // A name may be empty, so what has been written cannot tell whether a separator is due.
            if (std::exchange(listed, true))
                exits += texts::ExitSeparator;
            exits += directionNames_[rooms::DirectionIndex(direction)];
        }
        log_.AddLogLine("");
        log_.AddLogLine(texts::AvailableExits(exits));
    } else {
        log_.AddLogLine("");
        log_.AddLogLine(texts::YouDidIt);
        log_.AddLogLine(texts::FoundTheExit);
    }
    log_.AddLogLine("");
}

bool Game::GoDirection(const WordList& words)
{
    if (words.size() < 2) {
        log_.AddLogLine(texts::WhereToGo);
        log_.AddLogLine("");
        return false;
    }
    const std::string& way = words[1];
    std::optional<rooms::Direction> direction;
    for (rooms::Direction candidate : rooms::Directions)
        if (way == directionNames_[rooms::DirectionIndex(candidate)])
            direction = candidate;
    if (!direction) {
        ReportUnknownCommand(words);
        return false;
    }
    std::int64_t exit = rooms::Exit(rooms_.CurrentRoom->Room, *direction);
    // An exit past the last room leads nowhere, like an exit of 0.
    rooms::TNizSoba* next = exit == 0 ? nullptr : roomIndex_.Find(exit);
    if (!next) {
        log_.AddLogLine(texts::CannotGo(runtime::LowerCase(way)));
        log_.AddLogLine("");
        return false;
    }
    if (moveWatcher_)
        moveWatcher_(rooms_.CurrentRoom->Id, *direction, next->Id);
    rooms_.CurrentRoom = next;
    return true;
}

void Game::ShowCommandList(const WordList&)
{
    const TKontrole& keys = controls_;
    log_.AddLogLine(texts::CommandList);
    log_.AddLogLine(texts::HelpEntry(keys.Help));
    log_.AddLogLine(texts::QuitEntry(keys.Quit));
    log_.AddLogLine(texts::LookEntry(keys.Look));
    log_.AddLogLine(texts::GoEntry(keys.Go, BuildDirectionNames(keys)));
    log_.AddLogLine("");
}

void Game::QuitGame(const WordList&)
{
    if (!ending_)
        KeepLastGame();
    RequestEnd();
}

} // namespace game
