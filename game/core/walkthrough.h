#pragma once
// A walkthrough is a transcript as the terminal player's --transcript and Save
// Transcript write it (UTF-8, line feeds; --transcript starts each game with the
// line "-- New game --"). Replaying one types its commands, the text after each
// "Waiting for command: ", into a fresh game and compares the transcript that
// game writes with the file, line by line.

#include "game/core/game.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The commands of a transcript, in UTF-8. The prompt still waiting at the end
// of a transcript, or before a fresh game, was not answered and is no command.
std::vector<std::string> WalkthroughCommands(std::string_view transcript);

struct ReplayResult {
    std::size_t Commands = 0;
    bool Matches = false;
    // The first line that differs: after how many commands it came (0 for the
    // start of the game), that command, and the two lines; nothing for a
    // transcript that ended before it.
    std::size_t Step = 0;
    std::string Command;
    std::optional<std::string> Expected;
    std::optional<std::string> Actual;
};

// Replays transcript in the game that sources describe. A question to play again
// is answered Yes while commands are left; quitting ends the replay. A transcript
// without a command does not match.
ReplayResult ReplayWalkthrough(std::string_view transcript, GameSources sources);

// "ok FILE (N commands)", or "FAIL FILE: step K "go east": expected "...", got "..."".
std::string ReplayLine(const std::string& fileName, const ReplayResult& result);

} // namespace game
