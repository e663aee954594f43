// What walkthroughs cover: the rooms they entered and the exits their moves took,
// counted over all of them, a failing one up to its failing step.
#include "game/core/walkthrough_coverage.h"

#include "game/core/transcript_text.h"
#include "game/core/walkthrough.h"
#include "tests/support/case_name.h"
#include "tests/support/room_list.h"
#include "tests/unit/game/game_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace game {

void PrintTo(const WalkthroughCoverage::RoomExit& exit, std::ostream* out)
{
    *out << "room " << exit.Room << " way " << rooms::DirectionIndex(exit.Way);
}

namespace fixtures {
namespace {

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

// Typed into a fresh game on the castle, written down as --transcript writes it;
// after a win the game is played again while lines are left.
std::string Recorded(const std::vector<std::string>& typed)
{
    RecordingHost host;
    std::string written;
    TranscriptStream stream = TextTranscriptStream([&](std::string_view bytes) { written += bytes; });
    Game game(host, GameSources{.MapPath = "castle", .Map = test_support::RoomListOf(Castle),
        .Keywords = game::StandardKeywords()});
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

struct CoverageCase {
    const char* Name;
    std::vector<std::vector<std::string>> Walks; // each typed on the castle, then replayed together
    std::vector<RoomSpec> ReplayedOn;
    bool AllMatch;
    std::vector<std::int64_t> Entered;
    std::vector<RoomExit> Taken;
};

void PrintTo(const CoverageCase& row, std::ostream* out)
{
    *out << row.Name;
}

class CoverageOfWalkthroughs : public testing::TestWithParam<CoverageCase> {};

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
