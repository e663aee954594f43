// Walkthroughs: games recorded as the terminal player's --transcript and Save
// Transcript write them, replayed in a fresh game and compared line by line, and
// the rooms and exits they covered.
#include "game/core/walkthrough.h"

#include "game/core/transcript_file.h"
#include "game/core/transcript_stream.h"
#include "game/core/transcript_text.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/room_list.h"
#include "tests/unit/game/game_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace game {

void PrintTo(const WalkthroughCoverage::RoomExit& exit, std::ostream* out)
{
    *out << "room " << exit.Room << " way " << rooms::DirectionIndex(exit.Way);
}

namespace fixtures {
namespace {

// Hall -east-> Cellar -south-> Exit, and back.
const std::vector<RoomSpec> Maze = {
    {.Description = "Hall", .South = 2},
    {.Description = "Cellar", .North = 1, .East = 3},
    {.Description = "Exit"},
};

// Records games as transcripts, replays the commands found in them in a new game and checks the
// verdict, down to the line that reports it. Recorded plays in the unchanged maze; Replay may be
// given other rooms or keywords, and then has to stop at the first differing line. These nine
// commands go south to the Cellar and east to the Exit twice, with an empty line, a refused move
// and the help text on the way. The first win comes at command six, so the rest belong to a second
// game.
const std::vector<std::string> Walk = {"look", "go south", "", "go west", "help", "go east", "look", "go south",
    "go east"};

class WalkthroughTest : public testing::Test {
protected:
    // Room links count from 1, so ".South = 2" leads to the second entry. Recording and replaying
    // use different file names, so that a changed map does not overwrite the recorded one.
    std::string WriteMap(const std::string& name, const std::vector<RoomSpec>& rooms)
    {
        WriteFile(folder.File(name), MapFileBytes(rooms));
        return folder.File(name);
    }

    // A game played on recordedOn as quorrin-tty --transcript records it: the transcript runs
    // from before start-up, and after a win the next answer is Yes while lines are
    // left, unless answers says otherwise. A line is a command or, as the terminal
    // writes them, a menu item: \\undo, \\hint, \\close (answered from answers), \\new,
    // \\save and \\open (the file game.sav).
    std::string Recorded(const std::vector<std::string>& typed, std::deque<bool> answers = {},
        std::string* savedTranscript = nullptr)
    {
        RecordingHost host;
        host.Answers = std::move(answers);
        host.FileToChoose = folder.File("game.sav");
        std::string written;
        TranscriptStream stream = TextTranscriptStream([&](std::string_view bytes) { written += bytes; });
        Game game(host, GameSources{.MapPath = WriteMap("recorded", recordedOn), .Keywords = game::StandardKeywords()});
        game.Log().AddViewer(&stream);
        game.Start();
        std::size_t left = typed.size();
        host.NextAnswer = [&] { return left > 0; };
        for (const std::string& line : typed) {
            --left;
            if (line == "\\undo")
                game.UndoMove();
            else if (line == "\\hint")
                game.Hint();
            else if (line == "\\close")
                game.CloseQuery();
            else if (line == "\\new")
                game.NewGame();
            else if (line == "\\save")
                game.SaveGameChosen();
            else if (line == "\\open")
                game.OpenGameChosen();
            else
                game.EnterCommand(line);
        }
        stream.Flush();
        game.Log().RemoveViewer(&stream);
        if (savedTranscript) {
            SaveTranscript(folder.File("saved.txt"), game.Log());
            *savedTranscript = ReadFile(folder.File("saved.txt"));
        }
        EXPECT_TRUE(host.Errors.empty()) << host.Errors.front();
        return written;
    }

    // The defaults repeat the recording's own maze and keywords, so a plain Replay is expected to
    // match.
    ReplayResult Replay(const std::string& transcript, const std::vector<RoomSpec>& rooms = Maze,
        const TKontrole& keywords = game::StandardKeywords())
    {
        return ReplayWalkthrough(transcript, {.MapPath = WriteMap("replayed", rooms), .Keywords = keywords});
    }

    TempFolder folder;
    std::vector<RoomSpec> recordedOn = Maze; // the map Recorded plays
};

TEST_F(WalkthroughTest, RecordedGameReplaysStepByStep)
{
    const std::string transcript = Recorded(Walk);
    // The typed lines come back out of the transcript unchanged, the empty one included.
    EXPECT_EQ(WalkthroughCommands(transcript), Walk);
    const ReplayResult result = Replay(transcript);
    EXPECT_TRUE(result.Matches);
    EXPECT_EQ(result.Commands, Walk.size());
    EXPECT_EQ(ReplayLine("walk.txt", result), "ok walk.txt (9 commands)");
}

TEST_F(WalkthroughTest, GamesAfterAWinReplayToo)
{
    std::vector<std::string> twice = Walk;
    // The walk now ends in a win with three lines left, so that win is answered Yes too. The two
    // moves win a third game, and "quit" is typed in a fourth.
    twice.insert(twice.end(), {"go south", "go east", "quit"});
    const std::string transcript = Recorded(twice);
    EXPECT_EQ(WalkthroughCommands(transcript), twice);
    EXPECT_TRUE(Replay(transcript).Matches);
}

// roommap test replays every walkthrough on the one map it read: the game plays
// that list itself and gives it back as it was, also when it could not start.
TEST_F(WalkthroughTest, ALentMapIsPlayedWithoutACopyAndGivenBack)
{
    const std::string transcript = Recorded(Walk);
    rooms::RoomList map = test_support::RoomListOf(Maze);
    map.CurrentRoom = map.LastRoom;
    const rooms::TNizSoba* firstNode = map.FirstRoom.get();
    const auto givenBack = [&] {
        EXPECT_EQ(map.FirstRoom.get(), firstNode);
        EXPECT_EQ(map.CurrentRoom, map.LastRoom);
        EXPECT_EQ(map.RoomCount, 3);
    };
    for (int replay = 0; replay < 2; ++replay) {
        const ReplayResult result
            = ReplayWalkthrough(transcript, {.MapPath = "lent", .LentMap = &map, .Keywords = game::StandardKeywords()});
        EXPECT_TRUE(result.Matches) << ReplayLine("lent", result);
        givenBack();
    }
    const ReplayResult noKeywords
        = ReplayWalkthrough(transcript, {.MapPath = "lent", .ControlsFile = folder.File("missing"), .LentMap = &map});
    EXPECT_FALSE(noKeywords.Matches);
    givenBack();
}

TEST_F(WalkthroughTest, SavedTranscriptOfTheWindowReplays)
{
    RecordingHost host;
    Game game(host, GameSources{.MapPath = WriteMap("map", Maze), .Keywords = game::StandardKeywords()});
    game.Start();
    for (const char* line : {"go south", "look"})
        game.EnterCommand(line);
    SaveTranscript(folder.File("saved.txt"), game.Log());
    const ReplayResult result = Replay(ReadFile(folder.File("saved.txt")));
    EXPECT_TRUE(result.Matches) << ReplayLine("saved.txt", result);
    EXPECT_EQ(result.Commands, 2u);
}

// What the player did besides typing commands is in the transcript too, so that a
// replay does it again: in the transcript as it was written along, in the window's
// Save Transcript at the end, and in either with CR LF line ends.
struct MenuCase {
    const char* Name;
    std::vector<std::string> Typed;
    std::deque<bool> Answers;
    std::size_t Steps;
};

class MenuSteps : public WalkthroughTest, public testing::WithParamInterface<MenuCase> {};

std::string WithCrLf(const std::string& text)
{
    std::string crLf;
    for (const char c : text)
        crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crLf;
}

TEST_P(MenuSteps, ReplayAsTheyWerePlayed)
{
    const MenuCase& c = GetParam();
    std::string saved;
    const std::string transcript = Recorded(c.Typed, c.Answers, &saved);
    // After a Yes to play again the window's log, and so what it saves, holds the fresh game alone.
    const bool savedPlayed = !ReadWalkthrough(saved).Steps.empty();
    EXPECT_EQ(savedPlayed, c.Name != std::string_view("PlayAgainAsTheLastInput"));
    std::vector<std::string> forms = {transcript, WithCrLf(transcript)};
    if (savedPlayed)
        forms.insert(forms.end(), {saved, WithCrLf(saved)});
    for (const std::string& form : forms) {
        const ReplayResult result = Replay(form);
        EXPECT_TRUE(result.Matches) << ReplayLine("walk.txt", result) << "\n" << form;
    }
    EXPECT_EQ(ReplayLine("walk.txt", Replay(transcript)), "ok walk.txt (" + std::to_string(c.Steps) + " commands)");
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuSteps,
    testing::Values(MenuCase{"UndoneMoves", {"go south", "\\undo", "\\undo", "look"}, {}, 4},
        MenuCase{"QuitQuestionAnsweredNo", {"go south", "\\close", "look"}, {false}, 3},
        MenuCase{"QuitQuestionAnsweredYes", {"go south", "\\close"}, {true}, 2},
        MenuCase{"PlayAgainAsTheLastInput", {"go south", "go east"}, {true}, 2},
        MenuCase{"DeclinedToPlayAgain", {"go south", "go east"}, {false}, 2},
        MenuCase{"NewGame", {"go south", "\\new", "go south"}, {}, 3},
        MenuCase{"HintsAskedAgainAndInAnotherRoom", {"\\hint", "\\hint", "go south", "\\hint", "\\hint", "\\hint"}, {}, 6},
        MenuCase{"OpenedInTheRoomSaved", {"go south", "\\save", "\\new", "\\open", "go north"}, {}, 4},
        MenuCase{"AllAfterAWin", {"go south", "go east", "\\undo", "go south", "\\close", "\\close"}, {true, false, true}, 6}),
    test_support::CaseName());

TEST_F(WalkthroughTest, StepsAreCountedWithTheMenuItems)
{
    const std::string transcript = Recorded({"\\undo", "go south"});
    const std::vector<RoomSpec> edited = {
        {.Description = "Hall", .South = 2}, {.Description = "Wine cellar", .North = 1, .East = 3}, {"Exit"}};
    EXPECT_EQ(ReplayLine("w", Replay(transcript, edited)), "FAIL w: step 2 \"go south\": expected \"Cellar\", got \"Wine cellar\"");
}

TEST_F(WalkthroughTest, CrLfLineEndsAreLineFeeds)
{
    const std::string transcript = WithCrLf(Recorded(Walk));
    EXPECT_EQ(WalkthroughCommands(transcript), Walk);
    const ReplayResult result = Replay(transcript);
    EXPECT_TRUE(result.Matches) << ReplayLine("walk.txt", result);
    // A CR alone is a character of its line.
    EXPECT_FALSE(Replay(Recorded(Walk) + "\r").Matches);
}

// The address space of this process held to what it has and a little more.
void LimitAddressSpaceTo(std::size_t moreBytes)
{
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + moreBytes;
    ::setrlimit(RLIMIT_AS, &limit);
}

// A game that reported an error was not replayed, even where the lines it wrote
// match the file: here the recorded game and the replay both run out of memory
// at the same step, on a room of 64 MiB, in a child held to 16 MiB more than it has.
TEST_F(WalkthroughTest, ErrorOfTheGameFailsTheWalkthroughWhereItsLinesMatch)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow needs terabytes of address space";
#endif
    const std::vector<RoomSpec> rooms = {
        {.Description = "Hall", .East = 2}, {.Description = std::string(std::size_t{64} << 20, 'x'), .East = 3}, {"Exit"}};
    const test_support::ChildSaid said = test_support::InForkedChild([&] {
        GameSources recorded{.MapPath = "map", .Map = test_support::RoomListOf(rooms), .Keywords = game::StandardKeywords()};
        GameSources replayed{.MapPath = "map", .Map = test_support::RoomListOf(rooms), .Keywords = game::StandardKeywords()};
        LimitAddressSpaceTo(std::size_t{16} << 20);
        std::string written;
        RecordingHost host;
        {
            TranscriptStream stream = TextTranscriptStream([&](std::string_view bytes) { written += bytes; });
            Game game(host, std::move(recorded));
            game.Log().AddViewer(&stream);
            game.Start();
            game.EnterCommand("go east");
            stream.Flush();
            game.Log().RemoveViewer(&stream);
        }
        if (host.Errors.size() != 1)
            return std::string("the recorded game reported ") + std::to_string(host.Errors.size()) + " errors";
        return ReplayLine("w", ReplayWalkthrough(written, std::move(replayed))) + "\n" + host.Errors.front();
    });
    ASSERT_TRUE(said.Finished) << said.Text;
    const std::size_t lineEnd = said.Text.find('\n');
    ASSERT_NE(lineEnd, std::string::npos) << said.Text;
    // Memory that ran out is said as everywhere, "Out of memory.", its full stop the line's to leave out.
    EXPECT_EQ(said.Text.substr(lineEnd + 1), "Out of memory.");
    EXPECT_EQ(said.Text.substr(0, lineEnd), "FAIL w: step 1 \"go east\": the game reported an error: Out of memory");
}

TEST_F(WalkthroughTest, ErrorAtTheStartIsNamed)
{
    const std::string missing = folder.File("missing");
    const ReplayResult result = ReplayWalkthrough(Recorded(Walk), {.MapPath = missing, .Keywords = game::StandardKeywords()});
    EXPECT_FALSE(result.Matches);
    EXPECT_EQ(ReplayLine("w", result),
        "FAIL w: at the start: the game reported an error: Cannot open file \"" + missing + "\". No such file or directory");
}

struct ChangeCase {
    const char* Name;
    std::vector<RoomSpec> Rooms;
    TKontrole Keywords;
    // The complete report, so the step number, the command and both differing lines are all
    // checked.
    std::string Line; // what replaying the recorded walk says
};

class ChangedMap : public WalkthroughTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedMap, FailsAtTheFirstStepThatDiffers)
{
    const ChangeCase& change = GetParam();
    // The recording is made in the original maze with the standard keywords; the changes apply to
    // the replay alone.
    const ReplayResult result = Replay(Recorded(Walk), change.Rooms, change.Keywords);
    EXPECT_FALSE(result.Matches);
    EXPECT_EQ(ReplayLine("walk.txt", result), change.Line);
}

// Changes the word in a copy of the standard set, which leaves the recording's keywords alone.
TKontrole WithSouth(const std::string& word)
{
    TKontrole keywords = game::StandardKeywords();
    keywords.South = word;
    return keywords;
}

// Step 1 looks at the Hall, so a change in the Cellar first shows at step 2, "go south". A change
// visible in the first room is reported at the start, before any command: the new south word
// already appears among the Hall's exits. In the two-room map the Cellar is the last room, so its
// description still matches and the win text stands where the exits were expected.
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

// A transcript and the commands expected from it; no game is played for these rows.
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

// A prompt counts as answered when something follows it that is not a new-game mark. Of two bare
// prompts the first was therefore given an empty line and the second is still waiting, which
// yields one empty command. Blanks inside a command are kept as typed.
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
    // Covers an empty file and a real opening with nothing typed. The second would agree with the
    // replay line for line, and still must not pass.
    for (const std::string& transcript : {std::string(), Recorded({})}) {
        const ReplayResult result = Replay(transcript);
        EXPECT_FALSE(result.Matches);
        EXPECT_EQ(result.Commands, 0u);
        // Searching backwards from position 0 can find the text at the very beginning or not at
        // all, so this checks how the line starts.
        EXPECT_EQ(ReplayLine("none.txt", result).rfind("FAIL none.txt: no command", 0), 0u);
    }
}

TEST_F(WalkthroughTest, LinesThatEndEarlyOrRunOnAreNamed)
{
    const std::string transcript = Recorded({"look"});
    // The additional line comes after all that the replay produces, so the transcript expects
    // "Hall" where the game has nothing more to say. The mismatch is booked to the last command,
    // step 1.
    ReplayResult longer = Replay(transcript + "Hall\n");
    EXPECT_EQ(ReplayLine("w", longer), "FAIL w: step 1 \"look\": expected \"Hall\", got the end of the transcript");
    // Cuts off the final prompt, so here the replay has one line more than the transcript: nothing
    // is expected and the prompt is what came.
    ReplayResult shorter = Replay(transcript.substr(0, transcript.rfind("Waiting")));
    EXPECT_FALSE(shorter.Matches);
    EXPECT_EQ(shorter.Expected, std::nullopt);
    EXPECT_EQ(shorter.Actual, Prompt);
    // Quotes, backslashes and control characters are shown so that the line stays one line.
    ReplayResult odd = Replay(transcript + "say \"a\\b\"\t\n");
    EXPECT_EQ(ReplayLine("w", odd), "FAIL w: step 1 \"look\": expected \"say \\\"a\\\\b\\\"\\x09\", got the end of the transcript");
}

// What walkthroughs cover: the rooms they entered and the exits their moves took,
// counted over all of them, a failing one up to its failing step.
using enum rooms::Direction;
using RoomExit = WalkthroughCoverage::RoomExit;

//   Hall (1) -east-> Cellar (2) -south-> Stair (4) -east-> Exit (5)
//   Hall -south-> Pantry (3), whose east exit leads into itself
// Eight exits count; the exit's own west exit does not (entering it wins), nor
// the cellar's north exit, which names no room.
const std::vector<RoomSpec> Castle = {
    {.Description = "Hall", .South = 3, .East = 2},
    {.Description = "Cellar", .North = 9, .West = 1, .South = 4},
    {.Description = "Pantry", .North = 1, .East = 3},
    {.Description = "Stair", .North = 2, .East = 5},
    {.Description = "Exit", .West = 4},
};

// The castle with the cellar's south exit led into the pantry.
std::vector<RoomSpec> CellarIntoPantry()
{
    std::vector<RoomSpec> rooms = Castle;
    rooms[1].South = 3;
    return rooms;
}

struct CoverageCase {
    const char* Name;
    std::vector<std::vector<std::string>> Walks;
    std::vector<RoomSpec> ReplayedOn;
    bool AllMatch;
    std::vector<std::int64_t> Entered;
    std::vector<RoomExit> Taken;
};

void PrintTo(const CoverageCase& row, std::ostream* out)
{
    *out << row.Name;
}

// Walks typed on the castle, replayed together.
class CoverageOfWalkthroughs : public WalkthroughTest, public testing::WithParamInterface<CoverageCase> {
protected:
    CoverageOfWalkthroughs() { recordedOn = Castle; }
};

TEST_P(CoverageOfWalkthroughs, CountsTheRoomsEnteredAndTheExitsTaken)
{
    const CoverageCase& row = GetParam();
    WalkthroughCoverage coverage(test_support::RoomListOf(row.ReplayedOn));
    bool allMatch = true;
    for (const std::vector<std::string>& walk : row.Walks)
        allMatch = ReplayWalkthrough(Recorded(walk),
                       {.MapPath = "castle", .Map = test_support::RoomListOf(row.ReplayedOn),
                        .Keywords = game::StandardKeywords()},
                       &coverage)
                       .Matches
            && allMatch;
    EXPECT_EQ(allMatch, row.AllMatch);

    std::vector<std::int64_t> entered;
    std::vector<RoomExit> taken;
    for (std::int64_t room = 1; room <= coverage.Rooms(); ++room) {
        if (coverage.WasEntered(room))
            entered.push_back(room);
        for (const rooms::Direction way : rooms::Directions)
            if (coverage.WasTaken(room, way))
                taken.push_back({room, way});
    }
    EXPECT_EQ(entered, row.Entered);
    EXPECT_EQ(taken, row.Taken);
    EXPECT_EQ(coverage.RoomsEntered(), static_cast<std::int64_t>(row.Entered.size()));
    EXPECT_EQ(coverage.ExitsTaken(), static_cast<std::int64_t>(row.Taken.size()));
    EXPECT_EQ(coverage.Rooms(), 5);
    EXPECT_EQ(coverage.Exits(), 8);
    EXPECT_EQ(coverage.NeverEntered().size() + entered.size(), 5u);
    EXPECT_EQ(coverage.NeverTaken().size() + taken.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Walks, CoverageOfWalkthroughs,
    testing::Values(
        CoverageCase{.Name = "OneThatWins",
            .Walks = {{"go east", "go south", "look", "go east"}},
            .ReplayedOn = Castle, .AllMatch = true,
            .Entered = {1, 2, 4, 5},
            .Taken = {{1, East}, {2, South}, {4, East}}},
        CoverageCase{.Name = "OneThatWalksInALoop",
            .Walks = {{"go south", "go east", "go east", "go north", "go east", "go west", "go south"}},
            .ReplayedOn = Castle, .AllMatch = true,
            .Entered = {1, 2, 3},
            .Taken = {{1, South}, {1, East}, {2, West}, {3, North}, {3, East}}},
        // No exit, an exit to no room and a direction the game does not know take nothing.
        CoverageCase{.Name = "RefusedDirectionsTakeNoExit",
            .Walks = {{"go north", "go west", "go up", "go east", "go north", "quit"}},
            .ReplayedOn = Castle, .AllMatch = true,
            .Entered = {1, 2},
            .Taken = {{1, East}}},
        // Replayed where the cellar leads south into the pantry, the walk fails at
        // its second step; its third, played but after the failure, counts for nothing.
        CoverageCase{.Name = "OneThatFailsMidway",
            .Walks = {{"go east", "go south", "go east"}},
            .ReplayedOn = CellarIntoPantry(), .AllMatch = false,
            .Entered = {1, 2, 3},
            .Taken = {{1, East}, {2, South}}},
        // After the win the game starts again in room 1, which no exit led into.
        CoverageCase{.Name = "TwoThatTogetherCoverAll",
            .Walks = {{"go east", "go south", "go east", "go south", "go east", "go north"},
                {"go east", "go west", "go east", "go south", "go north", "go south", "go north", "go west"}},
            .ReplayedOn = Castle, .AllMatch = true,
            .Entered = {1, 2, 3, 4, 5},
            .Taken = {{1, South}, {1, East}, {2, West}, {2, South}, {3, North}, {3, East}, {4, North}, {4, East}}}),
    test_support::CaseName());

TEST(WalkthroughCoverage, ListsWhatWasNeverEnteredAndNeverTakenInOrder)
{
    WalkthroughCoverage coverage(test_support::RoomListOf(Castle));
    EXPECT_DOUBLE_EQ(coverage.RoomsEnteredPercent(), 0);
    coverage.Entered(1);
    coverage.Entered(1);
    coverage.Entered(4);
    coverage.Entered(6); // no room of the map
    coverage.Took(1, East);
    coverage.Took(1, East);
    coverage.Took(1, North); // no exit
    coverage.Took(5, West); // the final room's
    EXPECT_EQ(coverage.RoomsEntered(), 2);
    EXPECT_DOUBLE_EQ(coverage.RoomsEnteredPercent(), 40);
    EXPECT_EQ(coverage.NeverEntered(), (std::vector<std::int64_t>{2, 3, 5}));
    EXPECT_EQ(coverage.ExitsTaken(), 1);
    EXPECT_EQ(coverage.NeverTaken(),
        (std::vector<RoomExit>{{1, South}, {2, West}, {2, South}, {3, North}, {3, East}, {4, North}, {4, East}}));

    const WalkthroughCoverage empty{rooms::RoomList()};
    EXPECT_EQ(empty.Rooms(), 0);
    EXPECT_EQ(empty.Exits(), 0);
    EXPECT_DOUBLE_EQ(empty.RoomsEnteredPercent(), 100);
}

} // namespace
} // namespace fixtures
} // namespace game
