// roommap export run as an author runs it: the messages, what is written and
// what is not, the serial number, and the sample maze won in a real interpreter.
#include "tests/support/story_player.h"
#include "tests/unit/roommap/roommap_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

namespace roommap {
namespace {

using fixtures::MapFileBytes;
using fixtures::RunRoommap;
using fixtures::TempFolder;
using fixtures::ToolRun;

// Rooms count from 1, so East = 2 leads from the hall to the second room, which has no exits of
// its own.
const std::string TwoRooms = MapFileBytes({{.Description = "A hall.", .East = 2}, {.Description = "Out."}});
// Exactly midnight, so a day reckoned in a time zone west of UTC would come out as 250101 and fail
// the serial test.
constexpr std::time_t SecondOf2025 = 1735776000; // 2 January 2025, 00:00 UTC

// Compares the whole of Err, so an extra warning or a missing line break fails as surely as a
// wrong message.
void ExpectOneLine(const ToolRun& run, const std::string& text)
{
    EXPECT_EQ(run.Err, "roommap: " + text + "\n");
}

// A failed assertion returns from this helper alone: the calling test is marked failed but runs
// on.
void SetChanged(const std::string& file, std::time_t when)
{
    // The first entry is the access time and the second the modification time, both with zero
    // nanoseconds.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

std::string SerialLine(const std::string& source)
{
    // The leading line break ties the match to the start of a line, and start + 1 steps over it.
    // With that break at 1 and the next at 18, the length is 18 - 1 - 1 = 16, which is all of
    // Serial "250102"; without its break. If no break follows, substr stops at the end of the
    // text.
    const std::size_t start = source.find("\nSerial ");
    return start == std::string::npos ? "(none)" : source.substr(start + 1, source.find('\n', start + 1) - start - 1);
}

TEST(RoommapExport, OutputNamedWithoutAStoryExtensionIsAUsageError)
{
    TempFolder folder;
    const std::string map = folder.Write("map", TwoRooms);
    const ToolRun run = RunRoommap({"export", map, folder.File("story.txt")});
    EXPECT_EQ(run.Status, 2);
    ExpectOneLine(run, "export writes OUT.z5, OUT.z8 or OUT.inf, not \"" + folder.File("story.txt") + "\"");
    // Leaving OUT away is a usage error too, status 2, where a run that fails over its input or
    // tools gives 1.
    EXPECT_EQ(RunRoommap({"export", map}).Status, 2);
}

TEST(RoommapExport, WithoutInform6ItNamesThePackagesAndWritesNothing)
{
    TempFolder folder;
    const std::string map = folder.Write("map", TwoRooms);
    const std::string old = folder.Write("old.z5", "the old story");
    std::filesystem::create_directories(folder.File("empty"));
    // An empty folder as the PATH hides a compiler that the machine running the test may have.
    const std::vector<std::string> noTools{"PATH=" + folder.File("empty")};
    // One story exists already and one does not, so both overwriting and creating are caught by
    // the checks after the loop.
    for (const std::string& story : {old, folder.File("new.z8")}) {
        // The keyword file is missing as well, yet the message expected is the compiler's: that
        // check has to come before the keywords are read.
        const ToolRun run = RunRoommap({"export", map, story, "--controls", folder.File("missing")}, "", noTools);
        EXPECT_EQ(run.Status, 1);
        ExpectOneLine(run, "a .z5 or .z8 story needs Inform 6, which is not installed: apt-get install inform6-compiler");
    }
    EXPECT_EQ(folder.Read("old.z5"), "the old story");
    EXPECT_FALSE(std::filesystem::exists(folder.File("new.z8")));

    // The source alone needs no compiler.
    folder.Write("Controls.txt", "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n");
    const ToolRun source =
        RunRoommap({"export", map, folder.File("maze.inf"), "--controls", folder.File("Controls.txt")}, "", noTools);
    EXPECT_EQ(source.Status, 0) << source.Err;
    // Inform 6 takes options from !% lines only at the very top of a source, hence the test of the
    // first bytes.
    EXPECT_TRUE(folder.Read("maze.inf").starts_with("!% -~S\n")) << folder.Read("maze.inf").substr(0, 100);
}

TEST(RoommapExport, MapTheGameCannotPlayIsToldAndNothingIsWritten)
{
    TempFolder folder;
    // One byte short is enough for the map to count as damaged.
    const std::string damaged = folder.Write("damaged", TwoRooms.substr(0, TwoRooms.size() - 1));
    const std::string empty = folder.Write("empty", MapFileBytes({}, 0));
    const ToolRun brokenRun = RunRoommap({"export", damaged, folder.File("maze.inf")});
    EXPECT_EQ(brokenRun.Status, 1);
    EXPECT_TRUE(brokenRun.Err.starts_with("roommap: \"" + damaged + "\" is damaged: ")) << brokenRun.Err;
    const ToolRun emptyRun = RunRoommap({"export", empty, folder.File("maze.inf")});
    EXPECT_EQ(emptyRun.Status, 1);
    ExpectOneLine(emptyRun, "\"" + empty + "\" has no rooms");
    const ToolRun noKeywords = RunRoommap({"export", folder.Write("map", TwoRooms), folder.File("maze.inf"), "--controls",
                                           folder.File("nowhere")});
    EXPECT_EQ(noKeywords.Status, 1);
    EXPECT_TRUE(noKeywords.Err.starts_with("roommap: cannot read the keyword file \"" + folder.File("nowhere") + "\""))
        << noKeywords.Err;
    // All three runs name the same maze.inf, so this one check after the last of them covers each.
    EXPECT_FALSE(std::filesystem::exists(folder.File("maze.inf")));
}

TEST(RoommapExport, SerialIsTheMapFilesDayUnlessSourceDateEpochIsSet)
{
    TempFolder folder;
    const std::string map = folder.Write("map", TwoRooms);
    const std::string controls = folder.Write("Controls.txt", "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n");
    SetChanged(map, SecondOf2025);
    const std::vector<std::string> arguments{"export", map, folder.File("maze.inf"), "--controls", controls};
    ASSERT_EQ(RunRoommap(arguments).Status, 0);
    const std::string first = folder.Read("maze.inf");
    EXPECT_EQ(SerialLine(first), "Serial \"250102\";");
    // A second export of the unchanged map must match byte for byte, so nothing in the source may
    // depend on the time of the run.
    ASSERT_EQ(RunRoommap(arguments).Status, 0);
    EXPECT_EQ(folder.Read("maze.inf"), first);

    // 86400 seconds is one day after 1 January 1970, hence 700102; the map's own 2025 date must
    // give way to it.
    ASSERT_EQ(RunRoommap(arguments, "", {"SOURCE_DATE_EPOCH=86400"}).Status, 0);
    EXPECT_EQ(SerialLine(folder.Read("maze.inf")), "Serial \"700102\";");
    // A value that is no number stops the export instead of falling back to the map's date.
    const ToolRun wrong = RunRoommap(arguments, "", {"SOURCE_DATE_EPOCH=yesterday"});
    EXPECT_EQ(wrong.Status, 1);
    ExpectOneLine(wrong, "SOURCE_DATE_EPOCH is not a number of seconds since 1970: \"yesterday\"");
}

TEST(RoommapExport, WalkThatSolvePrintsWinsTheStoryOfTheSampleMaze)
{
    const test_support::StoryTools tools = test_support::FindStoryTools();
    if (!tools.WhyMissing.empty())
        GTEST_SKIP() << tools.WhyMissing;
    TempFolder folder;
    const ToolRun solved = RunRoommap({"solve", SAMPLE_MAP, "--controls", SAMPLE_CONTROLS});
    ASSERT_EQ(solved.Status, 0) << solved.Err;
    const ToolRun exported = RunRoommap({"export", SAMPLE_MAP, folder.File("sample.z5"), "--controls", SAMPLE_CONTROLS,
                                         "--title", "The sample maze", "--author", "Roomsmith"});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    EXPECT_TRUE(exported.Err.empty()) << exported.Err;
    const test_support::StoryPlay played =
        test_support::PlayStory(tools, folder.File("sample.z5"), test_support::Lines(solved.Out));
    const std::vector<test_support::ReplyLines> replies = test_support::StoryReplies(played.Screen);
    // For n commands n + 2 replies are expected, so size() - 2 below is index n: five commands
    // give seven replies and index 5. The assertion must come first, since with fewer than two
    // replies the subtraction would wrap round.
    ASSERT_EQ(replies.size(), test_support::Lines(solved.Out).size() + 2) << played.Screen;
    const test_support::ReplyLines& last = replies[replies.size() - 2];
    EXPECT_NE(std::find(last.begin(), last.end(), "YOU DID IT!!!"), last.end()) << played.Screen;
    EXPECT_NE(played.Transcript.find("\nThe sample maze\nby Roomsmith\n"), std::string::npos) << played.Transcript;
    EXPECT_NE(played.Transcript.find("*** You have won ***"), std::string::npos) << played.Transcript;
}

} // namespace
} // namespace roommap
