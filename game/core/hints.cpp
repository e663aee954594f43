// Hints: read from the map itself, from the shortest ways out of the maze.
#include "game/core/game.h"

#include "game/core/reporting_errors.h"
#include "game/core/texts.h"
#include "game/core/walk_commands.h"

#include <algorithm>

namespace game {

namespace {

// The grades of a hint in one room: how far, which way, the whole way.
constexpr int Grades = 3;

} // namespace

void Game::Hint()
{
    ReportingErrors(host_, [&] {
        // A replay asks for the same hints, so that their lines come out the same.
        log_.AddTranscriptNote(texts::HintNote);
        if (LoggedWhyNoGame())
            return;
        const std::string hint = HintHere();
        log_.AddLogLine(hint);
        log_.AddLogLine("");
        ShowPromptUnlessWon();
    });
}

std::string Game::HintHere()
{
    if (InFinalRoom())
        return std::string(texts::FoundTheExit);
    const std::array<WalkCommand, 4> commands = WalkCommands(controls_);
    if (!wayOut_) {
        UsableDirections usable{};
        std::transform(commands.begin(), commands.end(), usable.begin(),
                       [](const WalkCommand& command) { return !command.Line.empty(); });
        wayOut_.emplace(rooms_, usable);
    }
    const std::int64_t here = rooms_.CurrentRoom->Id;
    const std::optional<std::size_t> steps = wayOut_->StepsFrom(here);
    if (!steps)
        return std::string(wayOut_->StepsFrom(1) ? texts::HintTrap : texts::HintNoWayOut);
    hintsHere_ = std::min(hintsHere_ + 1, Grades);
    if (hintsHere_ == 1)
        return texts::HintStepsAway(*steps);
    if (hintsHere_ == 2)
        return texts::HintDirection(directionNames_[rooms::DirectionIndex(*wayOut_->FirstMove(here))]);
    std::string way;
    for (const rooms::Direction move : wayOut_->Moves(here)) {
        if (!way.empty())
            way += texts::ExitSeparator;
        way += commands[rooms::DirectionIndex(move)].Line;
    }
    return texts::HintWholeWay(way);
}

} // namespace game
