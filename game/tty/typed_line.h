#pragma once
// What a line of standard input asks for: a command line for the game, or one
// of the window's menu items, written with a leading backslash.

#include <string>
#include <string_view>

namespace game::tty {

enum class LineKind {
    Command,   // Text is the command line
    NewGame,
    SaveGame,  // Text is the file
    OpenGame,  // Text is the file
    Close,
    Controls,
    Transcript, // Text is the file, or "off"
    UndoMove,
    ContinueLastGame,
    Hint,
    Map,
    Help,
    Invalid,   // Text says what is wrong
};

struct TypedLine {
    LineKind Kind = LineKind::Command;
    std::string Text;
};

// The menu items, one a line with what each does, as \help and --help list them.
std::string MenuItemsHelp();

// "\new", "\save FILE", "\open FILE", "\close", "\controls", "\transcript FILE",
// "\transcript off", "\undo", "\continue", "\hint", "\map" and "\help"; "\\" at the start
// stands for one backslash of a command line; anything else is a command line.
TypedLine ParseTypedLine(std::string_view line);

} // namespace game::tty
