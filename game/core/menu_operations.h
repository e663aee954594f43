#pragma once
// The game's menu operations as data: every front end (the window, the terminal
// player, the page) builds its menus, its help and its dispatch from this one table,
// so a new operation is a row here and a member of Game.

#include "game/core/game.h"

#include <array>
#include <string_view>

namespace game {

enum class GameMenu { Game, Options };

struct MenuOperation {
    std::string_view Name;     // the menu item's object name, in the window and the page alike
    std::string_view Caption;
    GameMenu Menu;
    bool StartsGroup;          // a separator above it
    std::string_view Terminal; // the terminal's form without its backslash; empty: none there
    bool TakesFile;            // the terminal's form names the file; the window and page ask for one
    std::string_view Help;     // what the terminal's help says it does
    // What runs it. Null where each front end does it its own way: Exit, which
    // closes the front end after its question.
    void (Game::*Run)();
};

// In menu order: the Game menu, then the Options menu. The specified items keep
// their order, and Exit stays the Game menu's last.
inline constexpr std::array<MenuOperation, 9> MenuOperations{{
    {.Name = "itmNewGame", .Caption = "New Game", .Menu = GameMenu::Game, .StartsGroup = false,
     .Terminal = "new", .TakesFile = false, .Help = "New Game", .Run = &Game::NewGame},
    {.Name = "itmSaveGame", .Caption = "Save Game", .Menu = GameMenu::Game, .StartsGroup = false,
     .Terminal = "save", .TakesFile = true, .Help = "Save Game into FILE", .Run = &Game::SaveGameChosen},
    {.Name = "itmOpenGame", .Caption = "Open Game", .Menu = GameMenu::Game, .StartsGroup = false,
     .Terminal = "open", .TakesFile = true, .Help = "Open Game from FILE", .Run = &Game::OpenGameChosen},
    {.Name = "itmSaveTranscript", .Caption = "Save Transcript", .Menu = GameMenu::Game, .StartsGroup = false,
     .Terminal = "", .TakesFile = true, .Help = "", .Run = &Game::SaveTranscriptChosen},
    {.Name = "itmUndoMove", .Caption = "Undo Move", .Menu = GameMenu::Game, .StartsGroup = true,
     .Terminal = "undo", .TakesFile = false, .Help = "Undo Move: back to the room before the last move",
     .Run = &Game::UndoMove},
    {.Name = "itmContinueLastGame", .Caption = "Continue Last Game", .Menu = GameMenu::Game, .StartsGroup = false,
     .Terminal = "continue", .TakesFile = false, .Help = "Continue Last Game, kept when a game on this map ended",
     .Run = &Game::ContinueLastGame},
    {.Name = "itmHint", .Caption = "Hint", .Menu = GameMenu::Game, .StartsGroup = false,
     .Terminal = "hint", .TakesFile = false, .Help = "a hint towards the way out, telling more each time in a room",
     .Run = &Game::Hint},
    {.Name = "itmExit", .Caption = "Exit", .Menu = GameMenu::Game, .StartsGroup = true,
     .Terminal = "close", .TakesFile = false, .Help = "leave the game, after a question", .Run = nullptr},
    // The front ends with a dialog show it first; the keywords are read again however it closed.
    {.Name = "Controls1", .Caption = "Controls", .Menu = GameMenu::Options, .StartsGroup = false,
     .Terminal = "controls", .TakesFile = false, .Help = "read Controls.txt again", .Run = &Game::ReloadControls},
}};

// The row of that name; none when there is no such operation.
const MenuOperation* FindMenuOperation(std::string_view name);

} // namespace game
