// The player's map (the rooms seen and their exits, kept with the last game) and
// hints read from the map, checked against a breadth-first search of the test's own.
#include "game/core/last_game.h"
#include "game/core/player_map.h"
#include "game/core/walk_commands.h"
#include "tests/support/case_name.h"
#include "tests/unit/game/game_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>

namespace game::fixtures {
namespace {

// Hall -east-> Cellar -east, one way-> Pit, a trap; Hall -south-> Garden -east-> Exit.
// The cellar's north exit names a room the map lacks, its south exit is -1.
const std::vector<RoomSpec> FiveRooms = {
    {.Description = "Hall", .South = 4, .East = 2},
    {.Description = "Cellar", .North = 9, .West = 1, .South = -1, .East = 3},
    {.Description = "Pit", .North = 3},
    {.Description = "Garden", .North = 1, .East = 5},
    {.Description = "Exit", .North = 4},
};

// The map as the player sees it, a room a word in the order of their numbers:
// "2(? 1 . 3)*" is room 2, where the player stands, with a stub north, west to
// room 1, nothing south and east to room 3, in the order North, West, South, East.
std::string Drawn(const Game& game)
{
    std::string drawn;
    for (const auto& [id, node] : game.SeenRooms().Rooms()) {
        if (!drawn.empty())
            drawn += ' ';
        drawn += std::to_string(id) + "(";
        // The room count is also the number of the final room, which must be drawn without exits:
        // FiveRooms gives room 5 a north exit to room 4, yet the text expected for it is "5(. . .
        // .)".
        const SeenExits exits = game.SeenRooms().ExitsOf(*node, game.Rooms().RoomCount);
        for (std::size_t way = 0; way < exits.size(); ++way) {
            if (way > 0)
                drawn += ' ';
            switch (exits[way].What) {
            case SeenExit::Kind::None: drawn += '.'; break;
            case SeenExit::Kind::NotVisited: drawn += '?'; break;
            case SeenExit::Kind::ToRoom: drawn += std::to_string(exits[way].Room); break;
            }
        }
        drawn += ')';
        // The star goes by the node itself, not by its number, so a drawing without a star means
        // that the room the player stands in is not among the rooms seen.
        if (node == game.Rooms().CurrentRoom)
            drawn += '*';
    }
    return drawn;
}

class PlayerMapTest : public GameTest {
protected:
    // A typed command line, or "<new>", "<undo>", "<save>", "<open>" (the file
    // game.sav), "<open K>" (a saved game of room K), "<hint>".
    void Do(const std::string& step)
    {
        // The bracketed forms are tried first and whatever is left is typed, so a new bracketed
        // step needs a branch of its own here, or the game receives it as a command line.
        if (step == "<new>")
            game->NewGame();
        else if (step == "<undo>")
            game->UndoMove();
        else if (step == "<hint>")
            game->Hint();
        else if (step == "<save>" || step == "<open>") {
            // Saving and opening share one file, so "<open>" brings back what the last "<save>" of
            // the same case wrote.
            host.FileToChoose = folder.File("game.sav");
            step == "<save>" ? game->SaveGameChosen() : game->OpenGameChosen();
        } else if (step.starts_with("<open ")) {
            // The prefix is six characters long and stoll stops at the closing bracket, so "<open
            // 4>" leaves "4>" and gives 4. The number is not checked against the map, which lets a
            // case open a room that does not exist.
            WriteFile(folder.File("room.sav"), SavedGameBytes(std::stoll(step.substr(6))));
            host.FileToChoose = folder.File("room.sav");
            game->OpenGameChosen();
        } else
            Type(step);
    }
};

struct SeenCase {
    const char* Name;
    std::vector<std::string> Steps;
    std::string Drawn;
};

class RoomsSeen : public PlayerMapTest, public testing::WithParamInterface<SeenCase> {};

TEST_P(RoomsSeen, AreExactlyTheRoomsVisitedWithTheirExitsAsSeen)
{
    Play(FiveRooms);
    for (const std::string& step : GetParam().Steps)
        Do(step);
    EXPECT_EQ(Drawn(*game), GetParam().Drawn);
    // This holds for the refused "<open 7>" too, so a saved game of a room the map lacks must not
    // be answered through host.Errors.
    EXPECT_TRUE(host.Errors.empty());
}

// In OpenGameAddsTheOpenedRoom the save is made in room 2, New Game leaves room 1 alone, and going
// south adds room 4. Opening then adds room 2 to those two, so room 1 shows both "4" and "2". In
// AHiddenExitLeadsWhereTheGameTakesIt the cellar's south exit of -1 is drawn as ".", yet going
// south puts the player back in room 1, and the star moves there.
INSTANTIATE_TEST_SUITE_P(
    Moves, RoomsSeen,
    testing::Values(
        SeenCase{"AtTheStart", {}, "1(. . ? ?)*"},
        SeenCase{"AStubBecomesAnExitOnceItsRoomIsVisited", {"go east"}, "1(. . ? 2) 2(? 1 . ?)*"},
        SeenCase{"AnExitToAMissingRoomStaysAStub", {"go east", "go north"}, "1(. . ? 2) 2(? 1 . ?)*"},
        SeenCase{"AOneWayExitShowsOnlyFromWhereItLeaves", {"go east", "go east"}, "1(. . ? 2) 2(? 1 . 3) 3(3 . . .)*"},
        SeenCase{"AHiddenExitLeadsWhereTheGameTakesIt", {"go east", "go south"}, "1(. . ? 2)* 2(? 1 . ?)"},
        SeenCase{"LookAndFailedMovesSeeNothingNew", {"look", "go west", "go", "go up"}, "1(. . ? ?)*"},
        SeenCase{"UndoMoveGoesBackAndForgetsNothing", {"go east", "<undo>"}, "1(. . ? 2)* 2(? 1 . ?)"},
        SeenCase{"NewGameForgets", {"go east", "<new>"}, "1(. . ? ?)*"},
        SeenCase{"OpenGameAddsTheOpenedRoom", {"go east", "<save>", "<new>", "go south", "<open>"},
                 "1(. . 4 2) 2(? 1 . ?)* 4(1 . . ?)"},
        SeenCase{"OpenGameIntoARoomNeverVisited", {"<open 4>"}, "1(. . 4 ?) 4(1 . . ?)*"},
        SeenCase{"AFailedOpenAddsNothing", {"<open 7>"}, "1(. . ? ?)*"},
        SeenCase{"TheFinalRoomOnlyOnceVisitedAndWithoutExits", {"go south", "go east"}, "1(. . 4 ?) 4(1 . . 5) 5(. . . .)*"},
        SeenCase{"AHintSeesNothing", {"<hint>", "<hint>", "<hint>"}, "1(. . ? ?)*"}),
    test_support::CaseName());

TEST_F(PlayerMapTest, PlayingAgainAfterAWinForgets)
{
    // The yes has to be in place before the steps, because the question comes with the winning
    // move into room 5. It starts a new game, so rooms 4 and 5 are gone from the drawing.
    host.Answers = {true};
    Play(FiveRooms);
    for (const char* step : {"go south", "go east"})
        Do(step);
    EXPECT_EQ(Drawn(*game), "1(. . ? ?)*");
}

// The rooms seen go with the last game, beside its room and not in it; Continue
// Last Game brings them back, at start-up and from the menu alike.
TEST_F(PlayerMapTest, KeptWithTheLastGameAndContinued)
{
    const std::string kept = folder.File("state");
    Play(FiveRooms);
    game->KeepLastGameIn(kept);
    for (const char* step : {"go east", "go west", "go south"})
        Do(step);
    const std::string seen = Drawn(*game);
    ASSERT_EQ(seen, "1(. . 4 2) 2(? 1 . ?) 4(1 . . ?)*");
    game->InputEnded();
    // The file must equal a plain saved game of room 4, byte for byte, so the rooms seen cannot
    // have been added to it.
    EXPECT_EQ(ReadFile(kept + "/last-game"), SavedGameBytes(4));

    // A second Game object stands in for the next start of the program. It has visited nothing
    // itself, so rooms 1 and 2 in its drawing can only come from the folder, which it must be
    // given before it is asked to continue.
    game = std::make_unique<Game>(host, MapFile(), ControlsFile());
    game->KeepLastGameIn(kept);
    game->StartFromLastGame();
    EXPECT_EQ(Drawn(*game), seen);

    Play(FiveRooms);
    game->KeepLastGameIn(kept);
    // Room 3 is absent from the kept drawing. Were the kept rooms merged with those of the running
    // game instead of replacing them, a "3(...)" would show up in the comparison below.
    Do("<open 3>");
    game->ContinueLastGame();
    EXPECT_EQ(Drawn(*game), seen) << "the kept game's rooms, not those of the game it replaces";
    Do("<new>");
    EXPECT_EQ(Drawn(*game), "1(. . ? ?)*");
    EXPECT_TRUE(host.Errors.empty());
}

TEST_F(PlayerMapTest, KeptRoomsThatMakeNoSenseArePassedOver)
{
    const std::string kept = folder.File("state");
    // Of these lines only "4" is a room of the five-room map: the others are no number, out of the
    // range 1 to 5, empty, or a number with a letter after it. Room 2 is drawn because the kept
    // game stands in it. Room 1 was not kept, so the exits of rooms 2 and 4 that lead there stay
    // stubs.
    LastGame(kept).Keep(2, runtime::FullPath(MapFile()), "4\nfour\n99\n-1\n0\n\n3x\n");
    Play(FiveRooms);
    game->KeepLastGameIn(kept);
    game->ContinueLastGame();
    EXPECT_EQ(Drawn(*game), "2(? ? . ?)* 4(? . . ?)");
    EXPECT_TRUE(host.Errors.empty());
}

TEST_F(PlayerMapTest, AGameKeptWithoutItsRoomsSeenContinuesFromItsRoom)
{
    const std::string kept = folder.File("state");
    LastGame(kept).Keep(4, runtime::FullPath(MapFile()));
    // The result of the removal is ignored, so the test works whether or not Keep wrote a file of
    // rooms seen when it was given none.
    std::remove((kept + "/last-game-seen").c_str());
    Play(FiveRooms);
    game->KeepLastGameIn(kept);
    game->ContinueLastGame();
    EXPECT_EQ(Drawn(*game), "4(? . . ?)*");
    EXPECT_EQ(CurrentId(), 4);
    EXPECT_TRUE(host.Errors.empty());
}

// The test's own search: the fewest moves from room to the final room, over the
// exits that name rooms and that a typed line can take; never on from the final
// room. Forwards from each room, where the game's search goes backwards once.
std::optional<std::size_t> FewestMoves(const std::vector<RoomSpec>& maze, std::int64_t from,
                                       const std::array<WalkCommand, 4>& commands)
{
    const auto count = static_cast<std::int64_t>(maze.size());
    // Rooms are numbered from 1, so the extra element lets a room's number be its index and leaves
    // element 0 unused. The largest value marks a room not reached yet.
    std::vector<std::size_t> moves(maze.size() + 1, std::numeric_limits<std::size_t>::max());
    std::deque<std::int64_t> toVisit{from};
    moves[from] = 0;
    while (!toVisit.empty()) {
        const std::int64_t room = toVisit.front();
        toVisit.pop_front();
        // The queue hands rooms out in order of their distance, so the first time the final room
        // comes up its count is the fewest. Asked from the final room itself, the answer is 0.
        if (room == count)
            return moves[room];
        const RoomSpec& spec = maze[room - 1];
        // The order North, West, South, East must match that of the commands, since one index is
        // used for both.
        const std::array<std::int64_t, 4> exits{spec.North, spec.West, spec.South, spec.East};
        for (std::size_t way = 0; way < exits.size(); ++way) {
            const std::int64_t next = exits[way];
            // The range is tested before moves[next] is read, which keeps exits such as 9 and -1
            // from indexing outside the vector. A direction whose command line is empty cannot be
            // typed and so counts as no exit.
            if (commands[way].Line.empty() || next < 1 || next > count || moves[next] != std::numeric_limits<std::size_t>::max())
                continue;
            moves[next] = moves[room] + 1;
            toVisit.push_back(next);
        }
    }
    return std::nullopt;
}

struct HintMap {
    const char* Name;
    std::vector<RoomSpec> Rooms;
    std::string Keywords = StandardKeywords;
};

class HintsAgreeWithASearch : public PlayerMapTest, public testing::WithParamInterface<HintMap> {
protected:
    // Asks a hint and gives its one line; the log gains that line as a reply of
    // its own, the player stays where he was and nothing else changes.
    std::string HintLine()
    {
        // The log is compared as a whole before and after, so a hint that rewrote an earlier line
        // would be caught as well as one that added too much. In the final room the tail has no
        // prompt, because no further command is awaited there.
        const std::string before = LogText();
        const std::int64_t room = CurrentId();
        game->Hint();
        const std::string after = LogText();
        EXPECT_EQ(CurrentId(), room);
        EXPECT_EQ(after.substr(0, before.size()), before);
        const std::string added = after.substr(before.size());
        const std::size_t end = added.find("\r\n");
        const std::string line = added.substr(0, end);
        const bool won = room == static_cast<std::int64_t>(GetParam().Rooms.size());
        const std::string tail = Lines({"", ""}) + (won ? "" : Lines({Prompt}));
        EXPECT_EQ(added.substr(end), tail);
        return line;
    }
};

TEST_P(HintsAgreeWithASearch, FromEveryRoom)
{
    const HintMap& map = GetParam();
    WriteMap(map.Rooms);
    WriteControls(map.Keywords);
    const auto count = static_cast<std::int64_t>(map.Rooms.size());
    for (std::int64_t room = 1; room <= count; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        Start();
        // The player is put straight into the room, so rooms that cannot be reached from room 1
        // are checked too.
        game->PlayInRoom(room);
        // The lines come from the game's own keywords and go into the test's search, so both leave
        // out a direction that no line can take.
        const std::array<WalkCommand, 4> used = WalkCommands(game->Controls());
        const std::optional<std::size_t> fewest = FewestMoves(map.Rooms, room, used);
        if (room == count) {
            EXPECT_EQ(HintLine(), "You have found the exit!");
            continue;
        }
        if (!fewest) {
            // Which message is right depends on room 1, not on this room. The pit in FiveRooms is
            // a trap while room 1 still has a way out, so New Game helps. In
            // TheFinalRoomCannotBeReached even room 1 has none.
            const std::string said = FewestMoves(map.Rooms, 1, used)
                ? "There is no way out from here: New Game or Undo Move."
                : "This map has no way out: its final room cannot be reached from room 1, so no hint can help.";
            // Without a way out there is nothing more to tell, so asking again repeats the same
            // line.
            for (int asked = 0; asked < 3; ++asked)
                EXPECT_EQ(HintLine(), said);
            continue;
        }
        EXPECT_EQ(HintLine(), "The way out is " + std::to_string(*fewest) + (*fewest == 1 ? " room" : " rooms") + " away.");

        const std::string second = HintLine();
        ASSERT_TRUE(second.starts_with("Try going ") && second.ends_with(".")) << second;
        // "Try going " is 10 characters and the full stop one more: "Try going SOUTH." has 16, so
        // 5 are taken from position 10, which gives "SOUTH".
        const std::string word = second.substr(10, second.size() - 11);
        const DirectionWords& words = game->DirectionNames();
        // Where several ways are equally short the game may name whichever it likes. From room 1
        // of TwoWaysEquallyShort both north and east lead to a room one move from the end, and
        // either passes.
        bool onAShortestWay = false;
        for (std::size_t way = 0; way < words.size(); ++way) {
            const RoomSpec& spec = map.Rooms[room - 1];
            const std::int64_t next = std::array<std::int64_t, 4>{spec.North, spec.West, spec.South, spec.East}[way];
            // The word alone does not settle the direction, as two directions may share it; the
            // one whose line is empty is ruled out here.
            if (words[way] == word && !used[way].Line.empty() && next >= 1 && next <= count)
                onAShortestWay = onAShortestWay || FewestMoves(map.Rooms, next, used) == *fewest - 1;
        }
        EXPECT_TRUE(onAShortestWay) << second;

        const std::string whole = HintLine();
        EXPECT_EQ(HintLine(), whole) << "asked again, the whole way once more";
        const std::string start = "The whole way out: ";
        ASSERT_TRUE(whole.starts_with(start) && whole.ends_with(".")) << whole;
        std::string rest = whole.substr(start.size(), whole.size() - start.size() - 1);
        std::size_t moves = 0;
        // The list is played back as typed commands. From "GO SOUTH, GO EAST" the first pass types
        // "GO SOUTH" and keeps "GO EAST"; the second finds no comma, types the remainder and ends
        // the loop.
        while (!rest.empty()) {
            const std::size_t end = rest.find(", ");
            Type(rest.substr(0, end));
            ++moves;
            rest = end == std::string::npos ? "" : rest.substr(end + 2);
        }
        EXPECT_EQ(moves, *fewest);
        EXPECT_EQ(CurrentId(), count) << "the whole way played wins";
    }
    EXPECT_TRUE(host.Errors.empty());
}

// In the ring, west then south takes 2 moves where going round by the east takes 4. In the last
// map room 1's west exit leads straight to the final room, but as no line goes west the answer is
// 2, by south and east. ARoomOfItsOwn makes room 1 the final room as well.
INSTANTIATE_TEST_SUITE_P(
    Maps, HintsAgreeWithASearch,
    testing::Values(
        HintMap{"OneWayExitsATrapAndExitsToNoRoom", FiveRooms},
        HintMap{"TheShorterWayRoundARing",
                {{.Description = "R1", .West = 4, .East = 2}, {.Description = "R2", .East = 3}, {.Description = "R3", .East = 4}, {.Description = "R4", .South = 5}, {.Description = "R5"}}},
        HintMap{"TwoWaysEquallyShort", {{.Description = "R6", .North = 2, .East = 3}, {.Description = "R7", .East = 4}, {.Description = "R8", .North = 4}, {.Description = "R9"}}},
        HintMap{"ThroughALongCorridor",
                {{.Description = "R10", .East = 2}, {.Description = "R11", .West = 1, .East = 3}, {.Description = "R12", .West = 2, .East = 4}, {.Description = "R13", .West = 3, .East = 5},
                 {.Description = "R14", .West = 4, .East = 6}, {.Description = "R15", .West = 5, .South = 7}, {.Description = "R16"}}},
        HintMap{"TheFinalRoomCannotBeReached", {{.Description = "R17", .East = 2}, {.Description = "R18", .West = 1}, {.Description = "R19", .North = 1}}},
        HintMap{"ARoomOfItsOwn", {{.Description = "R20"}}},
        // The go command takes the later of two equal direction words: no line goes west.
        HintMap{"KeywordsThatLeaveADirectionOut", {{.Description = "R21", .West = 3, .South = 2}, {.Description = "R22", .East = 3}, {.Description = "R23"}},
                "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nSOUTH\r\nEAST\r\nNORTH\r\nSOUTH\r\n"}),
    test_support::CaseName());

TEST_F(PlayerMapTest, AHintTellsMoreEachTimeInOneRoomAndStartsAgainInTheNext)
{
    Play(FiveRooms);
    std::vector<std::string> said;
    const auto hint = [&] {
        const std::size_t before = LogText().size();
        game->Hint();
        // Only the text from the old end of the log up to its next line break is kept, which
        // leaves out the blank line and the prompt after the hint.
        said.push_back(LogText().substr(before, LogText().find("\r\n", before) - before));
    };
    hint();
    hint();
    Do("go south");
    hint();
    // The undo returns to room 1, where two hints were already given. The next one is the distance
    // again, so the stage belongs to the present stay in a room and is not remembered for each
    // room.
    Do("<undo>");
    hint();
    hint();
    hint();
    Do("go east");
    Do("go east");
    hint();
    EXPECT_EQ(said, (std::vector<std::string>{"The way out is 2 rooms away.", "Try going SOUTH.",
                                              "The way out is 1 room away.", "The way out is 2 rooms away.",
                                              "Try going SOUTH.", "The whole way out: GO SOUTH, GO EAST.",
                                              "There is no way out from here: New Game or Undo Move."}));
}

TEST_F(PlayerMapTest, AHintWithoutAGameSaysWhy)
{
    // The keywords are written but no map is, so no game can start and the log holds just the
    // explanation. The hint must add the same text once more, which doubles the log.
    WriteControls(StandardKeywords);
    Start();
    const std::string before = LogText();
    game->Hint();
    EXPECT_EQ(LogText(), before + before) << "the line that says why there is no game, again";
}

} // namespace
} // namespace game::fixtures
