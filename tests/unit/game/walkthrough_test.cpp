// Walkthroughs: games recorded as the terminal player's --transcript and Save
// Transcript write them, replayed in a fresh game and compared line by line.
#include "game/core/walkthrough.h"

#include "game/core/transcript_file.h"
#include "game/core/transcript_stream.h"
#include "game/core/transcript_text.h"
#include "tests/support/case_name.h"
#include "tests/unit/game/game_fixture.h"

#include <gtest/gtest.h>

namespace game::fixtures {
namespace {

// Hall -east-> Cellar -south-> Exit, and back.
const std::vector<RoomSpec> Maze = {
    {.Description = "Hall", .South = 2},
    {.Description = "Cellar", .North = 1, .East = 3},
    {.Description = "Exit"},
};

const std::vector<std::string> Walk = {"look", "go south", "", "go west", "help", "go east", "look", "go south",
    "go east"};

class WalkthroughTest : public testing::Test {
protected:
    std::string WriteMap(const std::string& name, const std::vector<RoomSpec>& rooms)
    {
        WriteFile(folder.File(name), MapFileBytes(rooms));
        return folder.File(name);
    }

    // A game played as quorrin-tty --transcript records it: the transcript runs
    // from before start-up, and after a win the next answer is Yes while lines are left.
    std::string Recorded(const std::vector<std::string>& typed)
    {
        RecordingHost host;
        std::string written;
        TranscriptStream stream = TextTranscriptStream([&](std::string_view bytes) { written += bytes; });
        Game game(host, GameSources{.MapPath = WriteMap("recorded", Maze), .Keywords = game::StandardKeywords()});
        game.Log().AddViewer(&stream);
        game.Start();
        std::size_t left = typed.size();
        host.NextAnswer = [&] { return left > 0; };
        for (const std::string& line : typed) {
            --left;
            game.EnterCommand(line);
        }
        stream.Flush();
        game.Log().RemoveViewer(&stream);
        return written;
    }

    ReplayResult Replay(const std::string& transcript, const std::vector<RoomSpec>& rooms = Maze,
        const TKontrole& keywords = game::StandardKeywords())
    {
        return ReplayWalkthrough(transcript, {.MapPath = WriteMap("replayed", rooms), .Keywords = keywords});
    }

    TempFolder folder;
};

TEST_F(WalkthroughTest, RecordedGameReplaysStepByStep)
{
    const std::string transcript = Recorded(Walk);
    EXPECT_EQ(WalkthroughCommands(transcript), Walk);
    const ReplayResult result = Replay(transcript);
    EXPECT_TRUE(result.Matches);
    EXPECT_EQ(result.Commands, Walk.size());
    EXPECT_EQ(ReplayLine("walk.txt", result), "ok walk.txt (9 commands)");
}

TEST_F(WalkthroughTest, GamesAfterAWinReplayToo)
{
    std::vector<std::string> twice = Walk;
    twice.insert(twice.end(), {"go south", "go east", "quit"});
    const std::string transcript = Recorded(twice);
    EXPECT_EQ(WalkthroughCommands(transcript), twice);
    EXPECT_TRUE(Replay(transcript).Matches);
}

TEST_F(WalkthroughTest, SavedTranscriptOfTheWindowReplays)
{
    RecordingHost host;
    Game game(host, GameSources{.MapPath = WriteMap("map", Maze), .Keywords = game::StandardKeywords()});
    game.Start();
    for (const char* line : {"go south", "look"})
        game.EnterCommand(line);
    SaveTranscript(folder.File("saved.txt"), game.Log().GetLogText());
    const ReplayResult result = Replay(ReadFile(folder.File("saved.txt")));
    EXPECT_TRUE(result.Matches) << ReplayLine("saved.txt", result);
    EXPECT_EQ(result.Commands, 2u);
}

struct ChangeCase {
    const char* Name;
    std::vector<RoomSpec> Rooms;
    TKontrole Keywords;
    std::string Line; // what replaying the recorded walk says
};

class ChangedMap : public WalkthroughTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedMap, FailsAtTheFirstStepThatDiffers)
{
    const ChangeCase& change = GetParam();
    const ReplayResult result = Replay(Recorded(Walk), change.Rooms, change.Keywords);
    EXPECT_FALSE(result.Matches);
    EXPECT_EQ(ReplayLine("walk.txt", result), change.Line);
}

TKontrole WithSouth(const std::string& word)
{
    TKontrole keywords = game::StandardKeywords();
    keywords.South = word;
    return keywords;
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedMap,
    testing::Values(
        ChangeCase{"DescriptionEdited",
            {{.Description = "Hall", .South = 2}, {.Description = "Wine cellar", .North = 1, .East = 3}, {"Exit"}},
            game::StandardKeywords(), "FAIL walk.txt: step 2 \"go south\": expected \"Cellar\", got \"Wine cellar\""},
        ChangeCase{"ExitRemoved", {{.Description = "Hall", .South = 2}, {.Description = "Cellar", .North = 1}, {"Exit"}},
            game::StandardKeywords(),
            "FAIL walk.txt: step 2 \"go south\": expected \"Available exits: NORTH, EAST\", got \"Available exits: "
            "NORTH\""},
        ChangeCase{"FirstRoomEdited",
            {{.Description = "Great hall", .South = 2}, {.Description = "Cellar", .North = 1, .East = 3}, {"Exit"}},
            game::StandardKeywords(), "FAIL walk.txt: at the start: expected \"Hall\", got \"Great hall\""},
        ChangeCase{"KeywordChanged", Maze, WithSouth("JUG"),
            "FAIL walk.txt: at the start: expected \"Available exits: SOUTH\", got \"Available exits: JUG\""},
        ChangeCase{"WinComesEarlier", {{.Description = "Hall", .South = 2}, {"Cellar"}}, game::StandardKeywords(),
            "FAIL walk.txt: step 2 \"go south\": expected \"Available exits: NORTH, EAST\", got \"YOU DID IT!!!\""}),
    test_support::CaseName());

// However long the lines, the FAIL line quotes them from a little before where
// they part, so it stays short and shows the difference; the command, too, is
// quoted in part.
TEST_F(WalkthroughTest, LongLinesAreQuotedWhereTheyPart)
{
    const std::string same(10'000'000, 'a');
    std::string recorded = Recorded(Walk);
    const std::size_t cellar = recorded.find("\nCellar\n") + 1;
    recorded.replace(cellar, std::string("Cellar").size(), same + "-recorded");
    const ReplayResult result = Replay(recorded, {{.Description = "Hall", .South = 2},
                                                  {.Description = same + "+replayed", .North = 1, .East = 3}, {"Exit"}});
    const std::string ellipsis = "\xE2\x80\xA6";
    EXPECT_EQ(ReplayLine("walk.txt", result), "FAIL walk.txt: step 2 \"go south\": expected \"" + ellipsis
        + std::string(10, 'a') + "-recorded\", got \"" + ellipsis + std::string(10, 'a') + "+replayed\"");

    const std::string command = "look " + std::string(100'000, 'x');
    const ReplayResult typed = Replay(Recorded({command}) + "more\n");
    EXPECT_EQ(ReplayLine("w", typed), "FAIL w: step 1 \"" + command.substr(0, 40) + ellipsis
        + "\": expected \"more\", got the end of the transcript");
}

struct CommandsCase {
    const char* Name;
    std::string Transcript;
    std::vector<std::string> Commands;
};

class CommandsOfATranscript : public testing::TestWithParam<CommandsCase> {};

TEST_P(CommandsOfATranscript, AreTheAnsweredPrompts)
{
    EXPECT_EQ(WalkthroughCommands(GetParam().Transcript), GetParam().Commands);
}

INSTANTIATE_TEST_SUITE_P(Transcripts, CommandsOfATranscript,
    testing::Values(CommandsCase{"Nothing", "", {}},
        CommandsCase{"OnlyThePromptWaiting", "-- New game --\nQuorrin V1.0\n\nHall\n\nWaiting for command: \n", {}},
        CommandsCase{"TypedLines", "Waiting for command: look\n\nHall\n\nWaiting for command: go  south\n", {"look", "go  south"}},
        CommandsCase{"EmptyLineIsACommand", "Waiting for command: \n\nWaiting for command: \n", {""}},
        CommandsCase{"PromptBeforeAFreshGameWasNotAnswered",
            "Waiting for command: \n-- New game --\nQuorrin V1.0\n\nWaiting for command: look\n", {"look"}},
        CommandsCase{"CharactersOutsideTheCodePageStay", "Waiting for command: go \xE4\xB8\xAD\n", {"go \xE4\xB8\xAD"}}),
    test_support::CaseName());

TEST_F(WalkthroughTest, FileWithoutACommandIsNoPass)
{
    for (const std::string& transcript : {std::string(), Recorded({})}) {
        const ReplayResult result = Replay(transcript);
        EXPECT_FALSE(result.Matches);
        EXPECT_EQ(result.Commands, 0u);
        EXPECT_EQ(ReplayLine("none.txt", result).rfind("FAIL none.txt: no command", 0), 0u);
    }
}

TEST_F(WalkthroughTest, LinesThatEndEarlyOrRunOnAreNamed)
{
    const std::string transcript = Recorded({"look"});
    ReplayResult longer = Replay(transcript + "Hall\n");
    EXPECT_EQ(ReplayLine("w", longer), "FAIL w: step 1 \"look\": expected \"Hall\", got the end of the transcript");
    ReplayResult shorter = Replay(transcript.substr(0, transcript.rfind("Waiting")));
    EXPECT_FALSE(shorter.Matches);
    EXPECT_EQ(shorter.Expected, std::nullopt);
    EXPECT_EQ(shorter.Actual, Prompt);
    // Quotes, backslashes and control characters are shown so that the line stays one line.
    ReplayResult odd = Replay(transcript + "say \"a\\b\"\t\n");
    EXPECT_EQ(ReplayLine("w", odd), "FAIL w: step 1 \"look\": expected \"say \\\"a\\\\b\\\"\\x09\", got the end of the transcript");
}

} // namespace
} // namespace game::fixtures
