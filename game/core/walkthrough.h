#pragma once
// A walkthrough is a transcript as the terminal player's --transcript and Save
// Transcript write it (UTF-8, line feeds or CR LF; --transcript starts each game
// with the line "-- New game --"). Replaying one does again what the player did,
// as the transcript records it: the commands, the text after each "Waiting for
// command: ", and the transcript's own lines for an undone move, a hint, a quit question
// answered, a Yes to play again, a fresh game and the room a game started in;
// then it compares the transcript that game writes with the file, line by line.

#include "game/core/game.h"
#include "game/core/walkthrough_coverage.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One thing the player did, as a transcript shows it.
struct WalkthroughStep {
    enum class Kind {
        Command,    // a typed command line
        UndoMove,
        Hint,
        CloseQuery, // the window's close, the terminal's \close
        FreshGame,  // New Game, Open Game, Continue Last Game
    };
    Kind What = Kind::Command;
    // The command (UTF-8), or the transcript's line that records the step.
    std::string Text;
    bool Yes = false;       // CloseQuery: the answer; Command: a Yes to play again follows it
    std::int64_t Room = 1;  // FreshGame: the room the game starts in
    std::size_t Line = 0;   // the transcript's line (from 0) that records it
};

struct Walkthrough {
    std::int64_t StartRoom = 1;
    std::vector<WalkthroughStep> Steps;
};

// What the transcript records of a game. The prompt still waiting at the end of
// a transcript, or before a fresh game, was not answered and is no command.
Walkthrough ReadWalkthrough(std::string_view transcript);

// The typed commands of a transcript, in UTF-8.
std::vector<std::string> WalkthroughCommands(std::string_view transcript);

struct ReplayResult {
    std::size_t Commands = 0; // the steps, commands or not
    bool Matches = false;
    // The first line that differs, or the error the game reported: after how many
    // steps it came (0 for the start of the game), that step's text, and the two
    // lines (nothing for a transcript that ended before it), or the error (UTF-8).
    std::size_t Step = 0;
    std::string Command;
    std::optional<std::string> Expected;
    std::optional<std::string> Actual;
    std::optional<std::string> Error;
};

// Replays transcript in the game that sources describe. A question to play again
// is answered as recorded, else Yes while steps are left; quitting ends the
// replay. A transcript without a step does not match, and neither does one
// whose game reports an error, at the first one. Given coverage (of the map
// played), adds to it the rooms entered and exits taken by the steps played up
// to the one that failed, that one included, or by all of them.
ReplayResult ReplayWalkthrough(std::string_view transcript, GameSources sources,
    WalkthroughCoverage* coverage = nullptr);

// "ok FILE (N commands)", or "FAIL FILE: step K "go east": expected "...", got "..."".
std::string ReplayLine(const std::string& fileName, const ReplayResult& result);

} // namespace game
