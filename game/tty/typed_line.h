#pragma once
// What a line of standard input asks for: a command line for the game, or one
// of the window's menu items, written with a leading backslash.

#include "game/core/menu_operations.h"

#include <string>
#include <string_view>

namespace game::tty {

enum class LineKind {
    Command,    // Text is the command line
    Operation,  // one of the game's menu operations; Text is its file when it takes one
    Transcript, // Text is the file, or "off"
    Map,
    Help,
    Invalid,    // Text says what is wrong
};

struct TypedLine {
    LineKind Kind = LineKind::Command;
    std::string Text;
    const MenuOperation* Operation = nullptr;
};

// The menu items, one a line with what each does, as \help and --help list them.
std::string MenuItemsHelp();

// A backslash and the terminal form of a menu operation ("\new", "\save FILE",
// "\close", ...), "\transcript FILE", "\transcript off", "\map" or "\help"; "\\" at the
// start stands for one backslash of a command line; anything else is a command line.
TypedLine ParseTypedLine(std::string_view line);

} // namespace game::tty
