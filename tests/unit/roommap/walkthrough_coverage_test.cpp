// roommap test --coverage, run as an author runs it: the walk solve prints for
// the sample maze, played in the terminal player and replayed with its coverage.
#include "tests/support/child_process.h"
#include "tests/unit/roommap/roommap_fixtures.h"

#include <gtest/gtest.h>

namespace roommap {
namespace {

using fixtures::MapFileBytes;
using fixtures::RunRoommap;
using fixtures::TempFolder;
using fixtures::ToolRun;

// The rooms and exits the solved walk 1 -south-> 4 -east-> 5 -east-> 6 -south->
// 9 -east-> 10 -south-> 13 -east-> 14 leaves out.
const std::string SampleCoverage
    = "rooms: 8 of 14 entered; never entered: 2, 3, 7, 8, 11, 12\n"
      "exits: 7 of 26 taken; never taken: room 1 east, room 2 west, room 2 east, room 3 west, room 3 south, "
      "room 4 north, room 4 south, room 5 west, room 6 north, room 6 west, room 7 north, room 8 south, "
      "room 8 east, room 9 west, room 10 west, room 11 north, room 11 east, room 12 west, room 13 north\n";

// Before a test body runs, the sample maze is solved and the answer is played in the terminal
// player, whose transcript the tests then hand to roommap test. A failed ASSERT in SetUp makes
// googletest skip the body, so no test judges coverage on a transcript that was never made.
class SampleMazeCoverage : public testing::Test {
protected:
    void SetUp() override
    {
        const ToolRun solved = RunRoommap({"solve", SAMPLE_MAP, "--controls", SAMPLE_CONTROLS});
        ASSERT_EQ(solved.Status, 0) << solved.Err;
        // The player is given no controls option, so the sample controls are laid in the folder it
        // is started in. This has to happen before the player runs.
        folder.Write("Controls.txt", folder.Read(SAMPLE_CONTROLS));
        // What solve printed becomes the player's standard input, followed by one more line
        // holding n. The relative walk.txt lands in the temporary folder because the child runs
        // there, and that is where Walk() looks. Standard error goes to a file so that a failed
        // run can show it.
        ASSERT_EQ(test_support::RunChild({.Arguments = {QUORRIN_TTY, SAMPLE_MAP, "--transcript", "walk.txt"},
                      .Folder = folder.File(""), .In = {folder.Write("typed", solved.Out + "n\n")},
                      .Out = {"/dev/null"}, .Err = {folder.File("err")}, .Set = {"LC_ALL=C.UTF-8"}}),
            0) << folder.Read("err");
    }

    // Options go before the map and the walks after it; no walk is added by itself, so a case can
    // replay one twice or mix in another file.
    ToolRun Test(std::vector<std::string> options, const std::vector<std::string>& walks)
    {
        std::vector<std::string> arguments{"test", "--controls", SAMPLE_CONTROLS};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(SAMPLE_MAP);
        arguments.insert(arguments.end(), walks.begin(), walks.end());
        return RunRoommap(arguments);
    }

    std::string Walk() const { return folder.File("walk.txt"); }

    TempFolder folder;
};

TEST_F(SampleMazeCoverage, NamesTheRoomsAndExitsTheSolvedWalkNeverEnters)
{
    const ToolRun run = Test({"--coverage"}, {Walk()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // Seven moves pass through eight rooms, the start included, which leaves 14 - 8 = 6 rooms and
    // 26 - 7 = 19 exits. An exit counts by room and direction: taking room 1 south leaves room 4
    // north on the list.
    EXPECT_EQ(run.Out, "ok " + Walk() + " (7 commands)\n" + SampleCoverage);
    EXPECT_EQ(run.Err, "");

    // A second go of the same walk adds nothing; without --coverage nothing is said of it.
    EXPECT_EQ(Test({"--coverage"}, {Walk(), Walk()}).Out,
        "ok " + Walk() + " (7 commands)\nok " + Walk() + " (7 commands)\n" + SampleCoverage);
    EXPECT_EQ(Test({}, {Walk()}).Out, "ok " + Walk() + " (7 commands)\n");
}

TEST_F(SampleMazeCoverage, PrintsOneJsonObjectForTools)
{
    const ToolRun run = Test({"--coverage", "--json"}, {Walk()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The ok line still comes first, so the JSON object is the second line of the output and not
    // the whole of it.
    EXPECT_EQ(run.Out,
        "ok " + Walk() + " (7 commands)\n"
        R"({"rooms": 14, "rooms_entered": 8, "never_entered": [2, 3, 7, 8, 11, 12], "exits": 26, "exits_taken": 7, )"
        R"("never_taken": [{"room": 1, "direction": "east"}, {"room": 2, "direction": "west"}, )"
        R"({"room": 2, "direction": "east"}, {"room": 3, "direction": "west"}, {"room": 3, "direction": "south"}, )"
        R"({"room": 4, "direction": "north"}, {"room": 4, "direction": "south"}, {"room": 5, "direction": "west"}, )"
        R"({"room": 6, "direction": "north"}, {"room": 6, "direction": "west"}, {"room": 7, "direction": "north"}, )"
        R"({"room": 8, "direction": "south"}, {"room": 8, "direction": "east"}, {"room": 9, "direction": "west"}, )"
        R"({"room": 10, "direction": "west"}, {"room": 11, "direction": "north"}, {"room": 11, "direction": "east"}, )"
        R"({"room": 12, "direction": "west"}, {"room": 13, "direction": "north"}]})"
        "\n");
}

// The exit status follows the results alone, unless --fail-under asks for a
// share of the rooms (8 of 14 are 57.1%).
TEST_F(SampleMazeCoverage, FailsUnderTheShareAskedForAndOtherwiseByTheResults)
{
    EXPECT_EQ(Test({"--fail-under", "57"}, {Walk()}).Status, 0);
    // A fraction in the share counts: cut down to 57, this request would pass.
    const ToolRun under = Test({"--fail-under", "57.2"}, {Walk()});
    EXPECT_EQ(under.Status, 1);
    EXPECT_EQ(under.Out, "ok " + Walk() + " (7 commands)\n");
    EXPECT_EQ(under.Err, "roommap: the walkthroughs entered 57.1% of the rooms, under the 57.2% asked for\n");
    EXPECT_EQ(Test({"--coverage", "--fail-under", "100"}, {Walk()}).Err,
        "roommap: the walkthroughs entered 57.1% of the rooms, under the 100% asked for\n");

    const std::string unrelated = folder.Write("unrelated.txt", "Waiting for command: look\n\nNothing here\n");
    // The walk's 57.1% clears the 50 asked for, so the status of 1 comes from the unrelated
    // transcript, and standard error stays empty. The coverage is still printed last, unchanged by
    // the failing file.
    const ToolRun failing = Test({"--coverage", "--fail-under", "50"}, {Walk(), unrelated});
    EXPECT_EQ(failing.Status, 1);
    EXPECT_TRUE(failing.Out.ends_with(SampleCoverage)) << failing.Out;
    EXPECT_EQ(failing.Err, "");
}

TEST_F(SampleMazeCoverage, RefusesOptionsItCannotHonour)
{
    // The walk is good, so the refusal comes from the options: --json without --coverage, a share
    // below 0 or above 100, or text that is no plain decimal number (1e2 is refused although it
    // would mean 100). Status 2 sets this apart from the 1 of a failed result.
    for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
             {"--json"}, {"--fail-under", "101"}, {"--fail-under", "-1"}, {"--fail-under", "half"},
             {"--fail-under", ""}, {"--fail-under", "1e2"}}) {
        const ToolRun run = Test(options, {Walk()});
        EXPECT_EQ(run.Status, 2) << options.back();
        EXPECT_EQ(run.Out, "") << options.back();
        EXPECT_TRUE(run.Err.starts_with("roommap: test ")) << run.Err;
    }
}

} // namespace
} // namespace roommap
