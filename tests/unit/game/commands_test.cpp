// Typed command lines against a map and a keyword file, compared with the
// status log byte for byte.
#include "tests/unit/game/game_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace game::fixtures {
namespace {

// The start of the log for a game that opens in the Hall, without the prompt. A case goes on with
// Typed(...), which begins with the prompt and puts the echo behind it on the same line, or with
// PromptLine where nothing was typed. HallLines is an inline variable defined earlier in this
// translation unit, so it is already initialised here.
const std::string Head = Opening(HallLines);
// The line on which the log ends while the game waits. Entering a command fills this same line:
// "Waiting for command: " becomes "Waiting for command: help", and a fresh prompt line comes after
// the answer.
const std::string PromptLine = Lines({Prompt});
const std::string StandardHelp = Lines({"Command list", "  HELP - Display this text", "  QUIT - Quit game",
                                        "  LOOK - Look around you",
                                        "  GO {NORTH | WEST | SOUTH | EAST} - move to other room", ""});

// Builds a keyword file of eight CR LF lines with one word replaced. The index is the line's place
// in the file, where WEST and EAST stand before NORTH and SOUTH, unlike the order in which a
// room's exits are listed. It must be 0 to 7, because words[index] is not range-checked.
std::string KeywordsWith(std::size_t index, const std::string& keyword)
{
    std::vector<std::string> words = {"HELP", "QUIT", "LOOK", "GO", "WEST", "EAST", "NORTH", "SOUTH"};
    words[index] = keyword;
    std::string text;
    for (const std::string& word : words)
        text += word + "\r\n";
    return text;
}
// The game shows a room by running this keyword as a command, so a changed word alters the opening
// itself. With "GO EAST" the player stands in room 2 before anything is typed; with "HELP" the
// command list appears in place of the Hall.
constexpr std::size_t LookIndex = 2;


// One session and what must be observable after it. The first four members are enough for a game
// on ThreeRooms with the standard keywords; the defaults then demand that no question was asked
// and no end requested. Designated initializers follow declaration order, so moving a member
// breaks the cases that name it.
struct CommandCase {
    const char* Name;
    std::vector<std::string> Typed;
    std::string Log;
    // The id of the room the player ends in. Ids count from 1, so this is not an index into Rooms.
    std::int64_t Room;
    std::vector<RoomSpec> Rooms = ThreeRooms;
    std::string Keywords = StandardKeywords;
    // Replies to the yes-or-no questions, in the order in which they are asked.
    std::deque<bool> Answers = {};
    // Compared as a whole list, so an extra question fails a case just as a missing one does.
    std::vector<std::string> Questions = {};
    int EndRequests = 0;
};

// GoogleTest finds this function through the namespace of CommandCase, so the two must stay
// together. Without it a failure would describe the parameter by its raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.Name;
}

// GameTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in testing::Test a second time.
class Commands : public GameTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(Commands, WriteTheLog)
{
    const CommandCase& c = GetParam();
    // Queued before any command runs, because EnterCommand makes the end-of-game check itself and
    // needs the reply at that moment.
    host.Answers = c.Answers;
    Play(c.Rooms, c.Keywords);
    for (const std::string& line : c.Typed)
        Type(line);
    EXPECT_EQ(LogText(), c.Log);
    // The mirror was attached before Start, so it has rebuilt the whole log from viewer events. A
    // change that reaches the text without its event shows up here.
    EXPECT_EQ(mirror.Text, c.Log);
    EXPECT_EQ(CurrentId(), c.Room);
    EXPECT_EQ(host.Questions, c.Questions);
    EXPECT_EQ(host.EndRequests, c.EndRequests);
    // The streamed part is evaluated after the check has failed, so front() is not called on an
    // empty list.
    EXPECT_TRUE(host.Errors.empty()) << host.Errors.front();
}

const std::string PlayAgain = "Do you want to play again?";
// The first room is here also the last one, so the game is won as it opens. The question still
// waits until a command has been entered.
const std::vector<RoomSpec> OneRoom = {{.Description = "Only"}};
// The empty line that ends the opening is where the echo of the next command goes.
const std::string OneRoomShown = Lines({"Quorrin V1.0", "", "Only", "YOU DID IT!!!", "You have found the exit!"});

// Exits in ThreeRooms cover the number rules. The cellar's north exit of -1 is not listed, yet
// leads to room 1; its east exit of 9 is listed, yet leads nowhere; the Hall's unset west exit
// does neither. A yes to playing again clears the log, so that case expects a bare opening with no
// trace of the walk. With DOWN for both west and south, "go down" from the cellar takes south, the
// later line of the file, and reaches the Exit instead of the Hall.
INSTANTIATE_TEST_SUITE_P(Play, Commands,
    testing::Values(CommandCase{"Opening", {}, Head + PromptLine, 1},
        CommandCase{"Help", {"help"}, Head + Typed("help") + StandardHelp + PromptLine, 1},
        CommandCase{
            "LookIgnoresExtraWords", {"Look around now"}, Head + Typed("Look around now") + HallLines + PromptLine, 1},
        CommandCase{
            "GoInAnyCaseAndBlanks", {"  gO\t eAst  "}, Head + Typed("  gO\t eAst  ") + CellarLines + PromptLine, 2},
        CommandCase{"NegativeExitLeadsToTheFirstRoom", {"go east", "go north"},
            Head + Typed("go east") + CellarLines + Typed("go north") + HallLines + PromptLine, 1},
        CommandCase{"ExitPastTheLastRoomLeadsNowhere", {"go east", "go east"},
            Head + Typed("go east") + CellarLines + Typed("go east") + Lines({"You can't go to the east.", "", Prompt}),
            2},
        CommandCase{
            "ExitZero", {"go WEST"}, Head + Typed("go WEST") + Lines({"You can't go to the west.", "", Prompt}), 1},
        CommandCase{"GoWithoutDirection", {"go", "go   "},
            Head + Typed("go") + Lines({"Where do you want to go?", ""}) + Typed("go   ")
                + Lines({"Where do you want to go?", "", Prompt}),
            1},
        CommandCase{"GoUnknownDirection", {"go up north"},
            Head + Typed("go up north")
                + Lines({"Unknown command GO UP NORTH. Type HELP for command list.", "", Prompt}),
            1},
        CommandCase{"DirectionAlone", {"east"},
            Head + Typed("east") + Lines({"Unknown command EAST. Type HELP for command list.", "", Prompt}), 1},
        CommandCase{.Name = "CodePageLettersMatchInEitherCase",
            .Typed = {"idi isto\xE8no", "IDI isto\xC8NO", "\x9Aut \xB3\xF3" "d\x9F"},
            .Log = Lines({"Quorrin V1.0", "", "Hall", "Available exits: ISTO\xC8NO", ""}) + Typed("idi isto\xE8no")
                + Lines({"Cellar", "Dark", "Available exits: WEST, SOUTH, ISTO\xC8NO", ""}) + Typed("IDI isto\xC8NO")
                + Lines({"You can't go to the isto\xE8no.", ""}) + Typed("\x9Aut \xB3\xF3" "d\x9F")
                + Lines({"Unknown command \x8AUT \xA3\xD3" "D\x8F. Type HELP for command list.", "", Prompt}),
            .Room = 2,
            .Keywords = Lines({"HELP", "QUIT", "LOOK", "IDI", "WEST", "ISTO\xC8NO", "NORTH", "SOUTH"})},
        CommandCase{"UnknownWordsRejoined", {"foo    bar", "foo \"a b\"", "\"\"", "say \"\"\"hi\"\"\""},
            Head + Typed("foo    bar") + Lines({"Unknown command FOO BAR. Type HELP for command list.", ""})
                + Typed("foo \"a b\"") + Lines({"Unknown command FOO \"A B\". Type HELP for command list.", ""})
                + Typed("\"\"") + Lines({"Unknown command \"\". Type HELP for command list.", ""})
                + Typed("say \"\"\"hi\"\"\"")
                + Lines({"Unknown command SAY \"\"\"HI\"\"\". Type HELP for command list.", "", Prompt}),
            1},
        CommandCase{
            "LinesWithoutWords", {"", " \t\x01 "}, Head + Lines({Prompt, "", Prompt + " \t\x01 ", "", Prompt}), 1},
        CommandCase{.Name = "FinalRoomPlayAgainYes",
            .Typed = {"go east", "go south"},
            .Log = Head + PromptLine,
            .Room = 1,
            .Answers = {true},
            .Questions = {PlayAgain}},
        CommandCase{.Name = "FinalRoomPlayAgainNo",
            .Typed = {"go east", "go south"},
            .Log = Head + Typed("go east") + CellarLines + Typed("go south") + ExitLines,
            .Room = 3,
            .Answers = {false},
            .Questions = {PlayAgain},
            .EndRequests = 1},
        CommandCase{.Name = "QuitAsksNothing",
            .Typed = {"QUIT now"},
            .Log = Head + Typed("QUIT now") + PromptLine,
            .Room = 1,
            .EndRequests = 1},
        CommandCase{.Name = "OneRoomMapAsksAfterTheFirstCommand",
            .Typed = {"help"},
            .Log = OneRoomShown + Lines({"help", ""}) + StandardHelp,
            .Room = 1,
            .Rooms = OneRoom,
            .Answers = {false},
            .Questions = {PlayAgain},
            .EndRequests = 1},
        CommandCase{.Name = "QuitInTheFinalRoomSkipsThePlayAgainQuestion",
            .Typed = {"quit"},
            .Log = OneRoomShown + Lines({"quit", ""}),
            .Room = 1,
            .Rooms = OneRoom,
            .EndRequests = 1},
        CommandCase{.Name = "LookEqualToHelpShowsTheCommandList",
            .Typed = {},
            .Log = Lines({"Quorrin V1.0", "", "Command list", "  HELP - Display this text", "  QUIT - Quit game",
                "  HELP - Look around you", "  GO {NORTH | WEST | SOUTH | EAST} - move to other room", "", Prompt}),
            .Room = 1,
            .Keywords = KeywordsWith(LookIndex, "HELP")},
        CommandCase{.Name = "EqualDirectionWordsTheLaterWins",
            .Typed = {"go east", "go down"},
            .Log = Head + Typed("go east") + Lines({"Cellar", "Dark", "Available exits: DOWN, DOWN, EAST", ""})
                + Typed("go down") + ExitLines,
            .Room = 3,
            .Keywords = Lines({"HELP", "QUIT", "LOOK", "GO", "DOWN", "EAST", "NORTH", "DOWN"}),
            .Answers = {false},
            .Questions = {PlayAgain},
            .EndRequests = 1},
        CommandCase{.Name = "EmptyLookKeywordShowsNoRoom",
            .Typed = {"\"\""},
            .Log = Lines({"Quorrin V1.0", "", Prompt + "\"\"", ""}) + HallLines + PromptLine,
            .Room = 1,
            .Keywords = KeywordsWith(LookIndex, "")},
        CommandCase{.Name = "LowercaseLookKeywordIsNeverMatched",
            .Typed = {"look"},
            .Log = Lines({"Quorrin V1.0", "", "Unknown command LOOK. Type HELP for command list.", ""}) + Typed("look")
                + Lines({"Unknown command LOOK. Type HELP for command list.", "", Prompt}),
            .Room = 1,
            .Keywords = KeywordsWith(LookIndex, "look")},
        CommandCase{.Name = "KeywordWithABlankNeedsQuotes",
            .Typed = {"\"look around\""},
            .Log = Lines({"Quorrin V1.0", "", "Unknown command LOOK AROUND. Type HELP for command list.", ""})
                + Typed("\"look around\"") + HallLines + PromptLine,
            .Room = 1,
            .Keywords = KeywordsWith(LookIndex, "LOOK AROUND")},
        CommandCase{.Name = "EmptyDescription",
            .Typed = {},
            .Log = Lines({"Quorrin V1.0", "", "", "Available exits: EAST", "", Prompt}),
            .Room = 1,
            .Rooms = {{.Description = "", .East = 2}, {"End"}}},
        CommandCase{.Name = "DescriptionEndingInALineBreak",
            .Typed = {},
            .Log = Lines({"Quorrin V1.0", "", "Hall", "", "Available exits: EAST", "", Prompt}),
            .Room = 1,
            .Rooms = {{.Description = "Hall\r\n", .East = 2}, {"End"}}},
        CommandCase{.Name = "AllFourExitsInOrder",
            .Typed = {},
            .Log = Lines({"Quorrin V1.0", "", "X", "Available exits: NORTH, WEST, SOUTH, EAST", "", Prompt}),
            .Room = 1,
            .Rooms = {{.Description = "X", .North = 2, .West = 2, .South = 2, .East = 2}, {"End"}}},
        CommandCase{.Name = "NoExitsListed",
            .Typed = {},
            .Log = Lines({"Quorrin V1.0", "", "X", "Available exits: ", "", Prompt}),
            .Room = 1,
            .Rooms = {{.Description = "X", .North = -3}, {"End"}}},
        CommandCase{.Name = "EmptyDirectionWordsKeepTheirSeparators",
            .Typed = {},
            .Log = Lines({"Quorrin V1.0", "", "X", "Available exits: , , EAST", "", Prompt}),
            .Room = 1,
            .Rooms = {{.Description = "X", .North = 2, .West = 2, .East = 2}, {"End"}},
            .Keywords = Lines({"HELP", "QUIT", "LOOK", "GO", "", "EAST", "", "SOUTH"})},
        CommandCase{.Name = "PercentSignsInWordsAndKeywordsStayAsTheyAre",
            .Typed = {"%2 %1"},
            .Log = Head + Typed("%2 %1") + Lines({"Unknown command %2 %1. Type %1 for command list.", "", Prompt}),
            .Room = 1,
            .Keywords = KeywordsWith(0, "%1")},
        CommandCase{.Name = "LookKeywordThatMovesOn",
            .Typed = {},
            .Log = Lines({"Quorrin V1.0", "", "You can't go to the east.", "", Prompt}),
            .Room = 2,
            .Keywords = KeywordsWith(LookIndex, "GO EAST")},
        CommandCase{.Name = "LookKeywordThatMovesInACircleStops",
            .Typed = {},
            .Log = Lines({"Quorrin V1.0", "", "The Look keyword moves on and on in a circle; the player stops here.",
                "", Prompt}),
            .Room = 2,
            .Rooms = {{.Description = "A", .East = 2}, {.Description = "B", .East = 1}, {"C"}},
            .Keywords = KeywordsWith(LookIndex, "GO EAST")}),
    test_support::CaseName());

} // namespace
} // namespace game::fixtures
