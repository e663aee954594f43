// Undo Move: back through the moves of this game.
#include "tests/unit/game/game_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace game::fixtures {
namespace {

// What the player does, one step a string: a typed command line, or one of the
// menu's "<new>", "<save>", "<open>", "<undo>".
void Do(Game& game, RecordingHost& host, const std::string& step, const std::string& savedGame)
{
    if (step == "<new>")
        game.NewGame();
    else if (step == "<undo>")
        game.UndoMove();
    else if (step == "<save>" || step == "<open>") {
        // Both dialogs get the same path, so "<open>" reads what an earlier "<save>" wrote.
        // AFailedOpenKeepsTheHistory saves nothing first, so its open fails and reports the one
        // error that case expects.
        host.FileToChoose = savedGame;
        step == "<save>" ? game.SaveGameChosen() : game.OpenGameChosen();
    } else
        game.EnterCommand(step);
}

struct UndoCase {
    const char* Name;
    std::vector<std::string> Steps; // the last one is an undo
    std::int64_t Room;              // where the player stands afterwards
    bool Undone;                    // the last undo took back a move
    std::deque<bool> Answers{};     // to the play-again question
    std::size_t Errors = 0;         // reported by the steps
};

class UndoMove : public GameTest, public testing::WithParamInterface<UndoCase> {};

TEST_P(UndoMove, TakesBackOnlyMovesOfThisGame)
{
    const UndoCase& c = GetParam();
    // Set before the first step, because the play-again question comes up within the "go south"
    // that wins.
    host.Answers = c.Answers;
    Game& game = Play(ThreeRooms);
    for (const std::string& step : c.Steps)
        Do(game, host, step, folder.File("game.sav"));
    EXPECT_EQ(CurrentId(), c.Room);
    // Indexed by room id: ids start at 1, so slot 0 is a filler, and a case's Room must be 1 to 3.
    const std::string shown[] = {"", HallLines, CellarLines, ExitLines};
    // A move taken back ends the log with the message, the room returned to and a new prompt: in
    // AMove "go east" leads to room 2 and the undo back to 1, so HallLines is expected. A refused
    // undo shows no room, and in room 3, where the game is over, no prompt either.
    const std::string tail = c.Undone ? Lines({"Move undone: you are back where you were before it.", ""}) + shown[c.Room] + Lines({Prompt})
                                      : Lines({"There is no move to undo in this game.", ""}) + (c.Room == 3 ? "" : Lines({Prompt}));
    // Stops here on a log shorter than the tail, for which the unsigned subtraction below would
    // wrap and substr throw std::out_of_range.
    ASSERT_GE(LogText().size(), tail.size());
    EXPECT_EQ(LogText().substr(LogText().size() - tail.size()), tail) << LogText();
    EXPECT_EQ(mirror.Text, LogText());
    EXPECT_EQ(host.Errors.size(), c.Errors);
}

// EveryMoveInTurn walks from room 1 to 2, 1 and 2, and its three undos lead back to 1, 2 and 1,
// the last still taking back a move. NoFurtherThanTheFirstMove has two moves for three undos, so
// its last one is refused.
INSTANTIATE_TEST_SUITE_P(
    Moves, UndoMove,
    testing::Values(UndoCase{"AMove", {"go east", "<undo>"}, 1, true},
                    UndoCase{"ALookIsNoMove", {"look", "<undo>"}, 1, false},
                    UndoCase{"AFailedMoveIsNoMove", {"go north", "go", "<undo>"}, 1, false},
                    UndoCase{"AnUnknownDirectionIsNoMove", {"go east", "go up", "<undo>"}, 1, true},
                    UndoCase{"EveryMoveInTurn", {"go east", "go west", "go east", "<undo>", "<undo>", "<undo>"}, 1, true},
                    UndoCase{"NoFurtherThanTheFirstMove", {"go east", "go west", "<undo>", "<undo>", "<undo>"}, 1, false},
                    UndoCase{"AMoveAfterAnUndoIsTakenBackToo", {"go east", "<undo>", "go east", "go west", "<undo>"}, 2, true},
                    UndoCase{"NeverBackOutOfTheFinalRoom", {"go east", "go south", "<undo>"}, 3, false, {false}},
                    UndoCase{"NeverIntoTheGameBeforePlayingAgain", {"go east", "go south", "<undo>"}, 1, false, {true}},
                    UndoCase{"NewGameStartsAFreshHistory", {"go east", "<new>", "<undo>"}, 1, false},
                    UndoCase{"OpenGameStartsAFreshHistory", {"go east", "<save>", "go west", "<open>", "<undo>"}, 2, false},
                    UndoCase{"AFailedOpenKeepsTheHistory", {"go east", "<open>", "<undo>"}, 1, true, {}, 1}),
    test_support::CaseName());

TEST_F(GameTest, UndoWithoutAGameSaysWhy)
{
    // Only the keyword file is written, so the map cannot be read. Start logs the reason, and the
    // undo repeats it instead of saying that there is no move to undo.
    WriteControls(StandardKeywords);
    Game& game = Start();
    game.UndoMove();
    EXPECT_EQ(LogText(), Lines({"There is no game to play: the room map " + runtime::FullPath(MapFile()) + " cannot be read: No such file or directory.",
                                "There is no game to play: the room map " + runtime::FullPath(MapFile()) + " cannot be read: No such file or directory."}));
}

} // namespace
} // namespace game::fixtures
