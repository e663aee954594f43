#pragma once
// The game's own fixed texts.

#include <string_view>

namespace game::texts {

inline constexpr std::string_view Banner = "Quorrin V1.0";
inline constexpr std::string_view Prompt = "Waiting for command: ";
inline constexpr std::string_view UnknownCommand = "Unknown command ";
inline constexpr std::string_view Type = ". Type ";
inline constexpr std::string_view ForCommandList = " for command list.";
inline constexpr std::string_view AvailableExits = "Available exits: ";
inline constexpr std::string_view ExitSeparator = ", ";
inline constexpr std::string_view YouDidIt = "YOU DID IT!!!";
inline constexpr std::string_view FoundTheExit = "You have found the exit!";
inline constexpr std::string_view WhereToGo = "Where do you want to go?";
inline constexpr std::string_view CannotGo = "You can't go to the ";
inline constexpr std::string_view FullStop = ".";
inline constexpr std::string_view CommandList = "Command list";
inline constexpr std::string_view Indent = "  ";
inline constexpr std::string_view DisplayThisText = " - Display this text";
inline constexpr std::string_view QuitTheGame = " - Quit game";
inline constexpr std::string_view LookAroundYou = " - Look around you";
inline constexpr std::string_view OpenBrace = " {";
inline constexpr std::string_view Bar = " | ";
inline constexpr std::string_view MoveToOtherRoom = "} - move to other room";
inline constexpr std::string_view QuitCanceled = "QUIT - canceled!";
inline constexpr std::string_view AskQuit = "Do you want to quit game?";
inline constexpr std::string_view AskPlayAgain = "Do you want to play again?";

// Our own lines for what the game cannot do.
inline constexpr std::string_view NoGameToPlay = "There is no game to play: the room map ";
inline constexpr std::string_view MapCannotBeRead = " cannot be read: ";
inline constexpr std::string_view MapHoldsNoRooms = " holds no rooms.";
inline constexpr std::string_view MapEndsEarly = " ends early.";
inline constexpr std::string_view NoKeywords = "No game has started: the keyword file ";
inline constexpr std::string_view KeywordsCannotBeRead = " could not be read: ";
inline constexpr std::string_view KeywordsHowTo =
    "The Controls dialog's \"Ok\" writes one; New Game then starts the game.";
inline constexpr std::string_view NoGameYet = "No game has started yet: New Game starts one.";
inline constexpr std::string_view NotASavedGame = " is not a saved game of this map.";
inline constexpr std::string_view InACircle =
    "The Look keyword moves on and on in a circle; the player stops here.";

} // namespace game::texts
