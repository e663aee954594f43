// A transcript switched on while a game goes on: the file starts at the prompt
// it was switched on at, and only once the log goes on from that prompt.
#include "game/core/running_transcript.h"
#include "tests/support/case_name.h"
#include "tests/unit/game/game_fixture.h"

#include <gtest/gtest.h>

namespace game::fixtures {
namespace {

using test_support::PrintTo;

struct StartedCase {
    const char* Name;
    std::vector<std::string> Steps; // after the start: typed lines, "<new>" for New Game, "<undo>" for Undo Move
    std::string File;               // what the transcript holds once it stopped
};

class StartedWhilePlaying : public GameTest, public testing::WithParamInterface<StartedCase> {};

TEST_P(StartedWhilePlaying, OpensAtThePromptOnlyWhenTheGameGoesOnFromIt)
{
    const StartedCase& c = GetParam();
    Game& game = Play(ThreeRooms);
    game.EnterCommand("go east");
    {
        RunningTranscript transcript(game.Log(), host);
        transcript.Start(folder.File("kept.txt"));
        for (const std::string& step : c.Steps) {
            if (step == "<new>")
                game.NewGame();
            else if (step == "<undo>")
                game.UndoMove();
            else
                game.EnterCommand(step);
        }
    }
    EXPECT_EQ(ReadFile(folder.File("kept.txt")), c.File);
    EXPECT_TRUE(host.Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Transcripts, StartedWhilePlaying,
    testing::Values(
        StartedCase{"ACommand", {"go west"}, "Waiting for command: go west\n\nHall\nAvailable exits: EAST\n\nWaiting for command: \n"},
        StartedCase{"NewGameFirst", {"<new>", "look"},
                    "-- New game --\nQuorrin V1.0\n\nHall\nAvailable exits: EAST\n\nWaiting for command: look\n\n"
                    "Hall\nAvailable exits: EAST\n\nWaiting for command: \n"},
        StartedCase{"NewGameAfterACommand", {"look", "<new>"},
                    "Waiting for command: look\n\nCellar\nDark\nAvailable exits: WEST, SOUTH, EAST\n\n"
                    "Waiting for command: \n-- New game --\nQuorrin V1.0\n\nHall\nAvailable exits: EAST\n\nWaiting for command: \n"},
        StartedCase{"StoppedBeforeAnything", {}, ""},
        // The transcript's own line for the undo follows the prompt it was given at.
        StartedCase{"AnUndo", {"<undo>"},
                    "Waiting for command: \n-- Undo Move --\nMove undone: you are back where you were before it.\n\n"
                    "Hall\nAvailable exits: EAST\n\nWaiting for command: \n"}),
    test_support::CaseName());

} // namespace
} // namespace game::fixtures
