// The command interpreter and its four commands.
#include "game/core/game.h"

#include "game/core/texts.h"
#include "runtime/ascii_case.h"

#include <unordered_set>

namespace game {

namespace {

std::string Concat(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

} // namespace

// A move hands the Look keyword back here instead of running it from inside the
// go command: the log comes out the same (the outer runs' prompt steps add
// nothing after the inner one), long chains of moves stay off the stack, and a
// Look keyword that is itself a go command cannot walk a circle for ever.
void Game::ExecuteCommand(const std::string& commandLine)
{
    std::unordered_set<const rooms::TNizSoba*> roomsEntered;
    std::string line = commandLine;
    while (RunCommand(SplitWords(runtime::UpperCase(line)))) {
        // From here each step depends only on the room, so a room met twice means a circle.
        if (!roomsEntered.insert(rooms_.CurrentRoom).second) {
            log_.AddLogLine(texts::InACircle);
            log_.AddLogLine("");
            break;
        }
        line = controls_.Look;
    }
    PromptStep();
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

void Game::PromptStep()
{
    if (rooms_.CurrentRoom->Id < rooms_.RoomCount)
        ShowPrompt();
}

void Game::ReportUnknownCommand(const WordList& words)
{
    log_.AddLogLine(Concat({texts::UnknownCommand, JoinWords(words), texts::Type, controls_.Help, texts::ForCommandList}));
    log_.AddLogLine("");
}

void Game::LookAround(const WordList&)
{
    const rooms::TNizSoba& room = *rooms_.CurrentRoom;
    log_.AppendLogText(room.Room.Description);
    if (room.Id < rooms_.RoomCount) {
        std::string exits;
        for (int direction = rooms::North; direction <= rooms::East; ++direction)
            if (rooms::Exit(room.Room, direction) > 0)
                exits += Concat({directionNames_[direction - 1], texts::ExitSeparator});
        if (!exits.empty())
            exits.resize(exits.size() - texts::ExitSeparator.size());
        log_.AddLogLine("");
        log_.AddLogLine(Concat({texts::AvailableExits, exits}));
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
    int direction = 0;
    for (int candidate = rooms::North; candidate <= rooms::East; ++candidate)
        if (way == directionNames_[candidate - 1])
            direction = candidate;
    if (direction == 0) {
        ReportUnknownCommand(words);
        return false;
    }
    std::int64_t exit = rooms::Exit(rooms_.CurrentRoom->Room, direction);
    // An exit past the last room leads nowhere, like an exit of 0.
    rooms::TNizSoba* next = exit == 0 ? nullptr : rooms::FindRoom(rooms_, exit);
    if (!next) {
        log_.AddLogLine(Concat({texts::CannotGo, runtime::LowerCase(way), texts::FullStop}));
        log_.AddLogLine("");
        return false;
    }
    rooms_.CurrentRoom = next;
    return true;
}

void Game::ShowCommandList(const WordList&)
{
    const TKontrole& keys = controls_;
    log_.AddLogLine(texts::CommandList);
    log_.AddLogLine(Concat({texts::Indent, keys.Help, texts::DisplayThisText}));
    log_.AddLogLine(Concat({texts::Indent, keys.Quit, texts::QuitTheGame}));
    log_.AddLogLine(Concat({texts::Indent, keys.Look, texts::LookAroundYou}));
    log_.AddLogLine(Concat({texts::Indent, keys.Go, texts::OpenBrace, keys.North, texts::Bar, keys.West, texts::Bar,
                            keys.South, texts::Bar, keys.East, texts::MoveToOtherRoom}));
    log_.AddLogLine("");
}

void Game::QuitGame(const WordList&)
{
    RequestEnd();
}

} // namespace game
