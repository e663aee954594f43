#pragma once
// The texts the player reads, each a whole line: a fixed line, or a function that
// fills the blanks of one line's pattern, so that one search finds any of them.

#include "runtime/full_stop.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace game::texts {

// The pattern with %1 to %9 replaced by the values in order. Values are taken as
// they are: a % inside a value is not read as a blank.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values);

inline constexpr std::string_view Banner = "Quorrin V1.0";
inline constexpr std::string_view Prompt = "Waiting for command: ";
inline constexpr std::string_view YouDidIt = "YOU DID IT!!!";
inline constexpr std::string_view FoundTheExit = "You have found the exit!";
inline constexpr std::string_view WhereToGo = "Where do you want to go?";
inline constexpr std::string_view CommandList = "Command list";
inline constexpr std::string_view QuitCanceled = "QUIT - canceled!";
inline constexpr std::string_view AskQuit = "Do you want to quit game?";
inline constexpr std::string_view AskPlayAgain = "Do you want to play again?";
// Between the names of the exits in the exits line.
inline constexpr std::string_view ExitSeparator = ", ";

inline std::string UnknownCommand(std::string_view words, std::string_view help)
{
    return Filled("Unknown command %1. Type %2 for command list.", {words, help});
}
inline std::string AvailableExits(std::string_view exitNames)
{
    return Filled("Available exits: %1", {exitNames});
}
inline std::string CannotGo(std::string_view direction)
{
    return Filled("You can't go to the %1.", {direction});
}
inline std::string HelpEntry(std::string_view help)
{
    return Filled("  %1 - Display this text", {help});
}
inline std::string QuitEntry(std::string_view quit)
{
    return Filled("  %1 - Quit game", {quit});
}
inline std::string LookEntry(std::string_view look)
{
    return Filled("  %1 - Look around you", {look});
}
// directions: the words for north, west, south and east, in that order.
inline std::string GoEntry(std::string_view go, const std::array<std::string, 4>& directions)
{
    return Filled("  %1 {%2 | %3 | %4 | %5} - move to other room",
                  {go, directions[0], directions[1], directions[2], directions[3]});
}

// Our own lines for what the game cannot do.
inline std::string MapCannotBeRead(std::string_view fullPath, std::string_view reason)
{
    return Filled("There is no game to play: the room map %1 cannot be read: %2.", {fullPath, runtime::WithoutFullStop(reason)});
}
inline std::string MapHoldsNoRooms(std::string_view fullPath)
{
    return Filled("There is no game to play: the room map %1 holds no rooms.", {fullPath});
}
inline std::string MapEndsEarly(std::string_view fullPath)
{
    return Filled("There is no game to play: the room map %1 ends early.", {fullPath});
}
inline std::string KeywordsCannotBeRead(std::string_view fullPath, std::string_view reason)
{
    return Filled("No game has started: the keyword file %1 could not be read: %2.", {fullPath, runtime::WithoutFullStop(reason)});
}
inline constexpr std::string_view KeywordsHowTo =
    "The Controls dialog's \"Ok\" writes one; New Game then starts the game.";
inline constexpr std::string_view NoGameYet = "No game has started yet: New Game starts one.";
inline std::string NotASavedGame(std::string_view fullPath)
{
    return Filled("\"%1\" is not a saved game of this map.", {fullPath});
}
inline constexpr std::string_view MoveUndone = "Move undone: you are back where you were before it.";
inline constexpr std::string_view NoMoveToUndo = "There is no move to undo in this game.";
inline constexpr std::string_view NoLastGame = "There is no last game to continue.";
inline std::string LastGameOnAnotherMap(std::string_view mapPath)
{
    return Filled("The last game was played on another map, %1.", {mapPath});
}
// Hints, from the least told to the most.
inline std::string HintStepsAway(std::size_t moves)
{
    return Filled(moves == 1 ? "The way out is %1 room away." : "The way out is %1 rooms away.", {std::to_string(moves)});
}
inline std::string HintDirection(std::string_view directionWord)
{
    return Filled("Try going %1.", {directionWord});
}
// commands: the command lines of the whole way, separated by ExitSeparator.
inline std::string HintWholeWay(std::string_view commands)
{
    return Filled("The whole way out: %1.", {commands});
}
inline constexpr std::string_view HintTrap = "There is no way out from here: New Game or Undo Move.";
inline constexpr std::string_view HintNoWayOut =
    "This map has no way out: its final room cannot be reached from room 1, so no hint can help.";
// The player's map as lines of text, one a room: "4 A flooded cellar... | north 1 | east ? | you are here".
inline constexpr std::array<std::string_view, 4> MapDirections{"north", "west", "south", "east"};
inline constexpr std::string_view MapNotVisited = "?";
inline constexpr std::string_view MapYouAreHere = "you are here";
inline constexpr std::string_view MapSeparator = " | ";
// Where a description is cut short, in the code page.
inline constexpr std::string_view MapCut = "\x85";
inline constexpr std::string_view InACircle = "The Look keyword moves on and on in a circle; the player stops here.";

// The transcripts' own lines, which the log does not show: what a replay needs
// besides the log, said for a reader.
inline constexpr std::string_view UndoMoveNote = "-- Undo Move --";
inline std::string AnswerNote(std::string_view question, bool yes)
{
    return Filled("-- %1 %2 --", {question, yes ? "Yes" : "No"});
}
inline constexpr std::string_view HintNote = "-- Hint --";
inline std::string StartingRoomNote(std::int64_t room)
{
    return Filled("-- Starting in room %1 --", {std::to_string(room)});
}

} // namespace game::texts
