// solve and stats: the walks that solve prints played through the game's core,
// and the figures as stats prints them.
#include "game/core/game.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_host.h"
#include "tests/unit/roommap/roommap_fixtures.h"
#include "tools/roommap/verbs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace roommap {
namespace {

using fixtures::MapFileBytes;
using fixtures::PrintTo;
using fixtures::ReadMapBytes;
using fixtures::RoomSpec;
using fixtures::TempFolder;
using test_support::Corridor;

// What one call of the verb left behind: its status, its output cut into lines, and its errors as
// one text.
struct Solved {
    int Status = -1;
    std::vector<std::string> Lines;
    std::string Err;
};

// Writes the rooms, and the keywords if there are any, to files and calls the verb inside this
// process, with string streams to catch what it prints.
Solved Solve(const std::vector<RoomSpec>& rooms, const std::optional<std::string>& controls = std::nullopt)
{
    TempFolder folder;
    const std::string map = folder.Write("map", MapFileBytes(rooms));
    std::optional<std::string> controlsFile;
    if (controls)
        controlsFile = folder.Write("Controls.txt", *controls);
    std::ostringstream out;
    std::ostringstream err;
    Solved solved;
    // The qualified name finds the Solve declared directly in roommap before the one in this
    // unnamed namespace, so this calls the verb and not the helper again.
    solved.Status = roommap::Solve(map, controlsFile, out, err);
    std::istringstream lines(out.str());
    // getline drops the line ends, so an entry can be typed into the game as it stands. Empty
    // output gives no entries.
    for (std::string line; std::getline(lines, line);)
        solved.Lines.push_back(line);
    solved.Err = err.str();
    return solved;
}

// Types the lines into a fresh game on the map; true when the last one, and
// only the last one, wins it.
testing::AssertionResult WinsTheGame(
    const std::vector<RoomSpec>& rooms, const std::vector<std::string>& lines, const game::TKontrole& keywords)
{
    // Declared before the game so that it outlives it; the game reports to this host until it is
    // destroyed.
    test_support::RecordingHost host;
    game::Game game(host, game::GameSources{.MapPath = "map", .Map = std::move(ReadMapBytes(MapFileBytes(rooms)).Rooms),
                              .Keywords = keywords});
    game.Start();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        game.EnterCommand(lines[i]);
        // A question put to the host is taken as the sign of a win.
        const bool won = !host.Questions.empty();
        // Both sides must agree after each line: of two lines, a win after the first fails just as
        // no win after the second does.
        if (won != (i + 1 == lines.size()))
            return testing::AssertionFailure() << "line " << i + 1 << " \"" << lines[i] << "\" " << (won ? "won" : "did not win");
    }
    // The question does not tell where the player stands, so the room is checked as well. Rooms
    // count from 1, which makes RoomCount the number of the final one; the message says room 0
    // when there is no current room.
    const rooms::TNizSoba* at = game.Rooms().CurrentRoom;
    if (!at || at->Id != game.Rooms().RoomCount)
        return testing::AssertionFailure() << "the walk ends in room " << (at ? at->Id : 0);
    return testing::AssertionSuccess();
}

struct SolveCase {
    const char* Name;
    std::vector<RoomSpec> Rooms;
    // Zero and nothing are different: OneRoom has 0, a walk without steps that succeeds, while
    // NoWayOut has nothing and must fail.
    std::optional<std::size_t> Steps; // nothing: the final room cannot be reached
    const char* Why = "";             // part of what solve says then
};

class SolveMap : public testing::TestWithParam<SolveCase> {};

// Steps is the least number of moves the map allows. A walk of that length that also wins when
// played is a shortest one, so the test need not fix which of several equal ways is printed.
TEST_P(SolveMap, PrintsAShortestWalkThatWinsOrSaysWhyThereIsNone)
{
    const SolveCase& row = GetParam();
    const Solved solved = Solve(row.Rooms);
    if (!row.Steps) {
        EXPECT_EQ(solved.Status, 1);
        EXPECT_TRUE(solved.Lines.empty());
        // The final room is the last of the list, so its number is the list's size, 3 for
        // NoWayOut.
        EXPECT_EQ(solved.Err.rfind("roommap: room " + std::to_string(row.Rooms.size()) + ", the final room,", 0), 0u)
            << solved.Err;
        EXPECT_NE(solved.Err.find(row.Why), std::string::npos) << solved.Err;
        // The checks below read Steps, which holds no value in this case.
        return;
    }
    EXPECT_EQ(solved.Status, 0) << solved.Err;
    EXPECT_EQ(solved.Err, "");
    EXPECT_EQ(solved.Lines.size(), *row.Steps);
    // A map of one room is won by any first command; the walk itself is empty.
    const std::vector<std::string> typed = solved.Lines.empty() ? std::vector<std::string>{"LOOK"} : solved.Lines;
    EXPECT_TRUE(WinsTheGame(row.Rooms, typed, game::StandardKeywords()));
}

// In ShortcutBeatsTheLongWay, south to room 4 and east to room 5 takes 2 steps, against 4 through
// rooms 2 and 3. In ExitsToMissingRoomsAreNotWalked, the exits to 9, -2 and 7 lead to no room,
// which leaves east and then south. The last row's text ends in a line break right after "(room
// 3)", so room 4, whose south exit leads back to itself, cannot be listed behind it.
INSTANTIATE_TEST_SUITE_P(Maps, SolveMap,
    testing::Values(SolveCase{"OneRoom", {{"out"}}, 0},
        SolveCase{"TwoRooms", {{.Description = "a", .East = 2}, {"out"}}, 1},
        SolveCase{"LongCorridor", Corridor(300), 299},
        SolveCase{"ShortcutBeatsTheLongWay",
            {{.Description = "a", .South = 4, .East = 2}, {.Description = "b", .East = 3}, {.Description = "c", .East = 4},
                {.Description = "d", .East = 5}, {"out"}},
            2},
        SolveCase{"LoopAroundTheWayOut",
            {{.Description = "a", .East = 2}, {.Description = "b", .South = 3}, {.Description = "c", .West = 4},
                {.Description = "d", .North = 1, .South = 5}, {"out"}},
            4},
        SolveCase{"EveryDirectionInTurn",
            {{.Description = "a", .North = 2}, {.Description = "b", .West = 3}, {.Description = "c", .South = 4},
                {.Description = "d", .East = 5}, {"out"}},
            4},
        SolveCase{"NoWayOut", {{.Description = "a", .East = 2}, {.Description = "b", .West = 1}, {"out"}}, std::nullopt,
            "no exit leads into it"},
        SolveCase{"ExitsToMissingRoomsAreNotWalked",
            {{.Description = "a", .North = 9, .West = -2, .East = 2}, {.Description = "b", .North = 7, .South = 3},
                {"out"}},
            2},
        SolveCase{"OnlyAMissingRoomLeadsOn", {{.Description = "a", .North = 7, .West = -1}, {"out"}}, std::nullopt,
            "no exit leads into it"},
        SolveCase{"ThroughARoomThatNoOtherReaches",
            {{.Description = "a", .East = 2}, {.Description = "b", .West = 1}, {.Description = "c", .East = 4}, {"out"}},
            std::nullopt, "the exits into it leave rooms that room 1 cannot reach (room 3)"},
        SolveCase{"OnlyItsOwnLoopLeadsIntoIt", {{.Description = "a", .East = 2}, {.Description = "b", .West = 1},
            {.Description = "out", .North = 3, .East = 3}}, std::nullopt, "room 1: no other room leads into it"},
        SolveCase{"ItsOwnLoopIsNoRoomThatRoom1CannotReach",
            {{.Description = "a", .East = 2}, {.Description = "b", .West = 1}, {.Description = "c", .North = 4, .East = 4},
                {.Description = "out", .South = 4}},
            std::nullopt, "room 1 cannot reach (room 3)\n"}),
    test_support::CaseName());

TEST(SolveMap, WalksWithTheWordsOfAKeywordFile)
{
    // The final room is reached by south to room 2 and then east to room 4; west to room 3 is a
    // dead end.
    const std::vector<RoomSpec> rooms = {
        {.Description = "a", .West = 3, .South = 2}, {.Description = "b", .North = 1, .East = 4}, {"c"}, {"out"}};
    // A word's place in the file gives its meaning: the fourth begins a move, the sixth is east
    // and the eighth is south. That makes the expected walk "IDI JUG", "IDI ISTOK".
    const std::string words = "POMOC\r\nKRAJ\r\nGLEDAJ\r\nIDI\r\nZAPAD\r\nISTOK\r\nSEVER\r\nJUG\r\n";
    const Solved solved = Solve(rooms, words);
    ASSERT_EQ(solved.Status, 0) << solved.Err;
    EXPECT_EQ(solved.Lines, (std::vector<std::string>{"IDI JUG", "IDI ISTOK"}));
    EXPECT_TRUE(WinsTheGame(rooms, solved.Lines, {"POMOC", "KRAJ", "GLEDAJ", "IDI", "ZAPAD", "ISTOK", "SEVER", "JUG"}));

    // South cannot be typed: the walk goes round by another way, or there is none.
    const Solved around = Solve({{.Description = "a", .South = 2, .East = 3}, {.Description = "b", .East = 4},
                                    {.Description = "c", .South = 4}, {"out"}},
        "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nsouth\r\n");
    // Both ways to room 4 need one step south, either first through room 2 or last through room 3,
    // so without a south word no walk is left.
    EXPECT_EQ(around.Status, 1);
    EXPECT_NE(around.Err.find("cannot be reached with these keywords: the south keyword \"south\" cannot be typed"),
        std::string::npos)
        << around.Err;
    // West and east share the word EAST here. The way south from room 1 to room 3 needs neither,
    // so the walk is a single step.
    const Solved noWest = Solve({{.Description = "a", .West = 2, .South = 3}, {.Description = "b", .South = 3}, {"out"}},
        "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nEAST\r\nEAST\r\nNORTH\r\nSOUTH\r\n");
    EXPECT_EQ(noWest.Lines, std::vector<std::string>{"GO SOUTH"});
}

TEST(SolveMap, DamagedOrEmptyMapsHaveNoWalk)
{
    TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    // The header promises 2 rooms and the file holds 1. Both calls write to the same out, which
    // must still be empty at the end, while each has its own error stream.
    EXPECT_EQ(roommap::Solve(folder.Write("short", MapFileBytes({{"a"}}, 2)), std::nullopt, out, err), 1);
    EXPECT_NE(err.str().find("is damaged"), std::string::npos) << err.str();
    std::ostringstream empty;
    EXPECT_EQ(roommap::Solve(folder.Write("empty", MapFileBytes({}, 0)), std::nullopt, out, empty), 1);
    EXPECT_NE(empty.str().find("has no rooms"), std::string::npos) << empty.str();
    EXPECT_EQ(out.str(), "");
}

// Three rooms in a row joined both ways have 2 + 2 = 4 exits, none of them one-way, and the last
// room is 2 steps from the first.
TEST(Figures, PrintedAsLinesAndAsJson)
{
    TempFolder folder;
    const std::string map = folder.Write("map", MapFileBytes(Corridor(3)));
    std::ostringstream text;
    std::ostringstream json;
    std::ostringstream err;
    EXPECT_EQ(roommap::Stats(map, false, text, err), 0);
    EXPECT_EQ(text.str(),
        "rooms: 3\nexits: 4\none-way exits: 0\nunreachable rooms: 0\ntrap rooms: 0\ndead ends: 1\nshortest walk: 2 steps\n");
    EXPECT_EQ(roommap::Stats(map, true, json, err), 0);
    EXPECT_EQ(json.str(),
        "{\"rooms\": 3, \"exits\": 4, \"one_way_exits\": 0, \"unreachable_rooms\": 0, \"trap_rooms\": 0, \"dead_ends\": "
        "1, \"shortest_walk\": 2}\n");
    std::ostringstream none;
    // Two rooms without exits: the walk is null in the JSON, yet the status is 0, whereas solve
    // fails on a map that has no walk.
    EXPECT_EQ(roommap::Stats(folder.Write("closed", MapFileBytes({{"a"}, {"out"}})), true, none, err), 0);
    EXPECT_NE(none.str().find("\"shortest_walk\": null}"), std::string::npos) << none.str();
    // All three calls share err, so this covers each of them.
    EXPECT_EQ(err.str(), "");
}

} // namespace
} // namespace roommap
