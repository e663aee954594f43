// The built roommap, run as authors and scripts run it.
#include "tests/support/child_process.h"
#include "tests/support/memory_limit.h"
#include "tests/support/private_user_folders.h"
#include "tests/support/standard_keywords.h"
#include "tests/unit/roommap/roommap_fixtures.h"
#include "tools/roommap/map_json.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace roommap {
namespace {

using fixtures::MapFileBytes;
using fixtures::RoomSpec;
using fixtures::RunRoommap;
using fixtures::TempFolder;
using fixtures::ToolRun;

std::size_t LineCount(const std::string& text)
{
    // Counts newline characters, so a last line without one is not counted: "a" gives 0 and "a\n"
    // gives 1.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Holds a failed run to exactly one finished line on standard error, which starts with the tool's
// name and contains part. It does not look at the exit status, so callers check that themselves.
void ExpectOneErrorLine(const ToolRun& run, const std::string& part)
{
    EXPECT_EQ(LineCount(run.Err), 1u) << run.Err;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with the prefix.
    EXPECT_EQ(run.Err.rfind("roommap: ", 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find(part), std::string::npos) << run.Err;
}

TEST(RoommapBinary, BuildsTheTwoRoomExampleAndRoundTripsAnAwkwardMapByteForByte)
{
    TempFolder folder;
    const std::string twoRooms = folder.Write("two.json", R"({"rooms": [{"east": 2}, {"west": 1}]})");
    ASSERT_EQ(RunRoommap({"build", twoRooms, "-o", folder.File("two")}).Status, 0);
    EXPECT_EQ(folder.Read("two"), MapFileBytes({{.Description = "", .East = 2}, {.Description = "", .West = 1}}, 2));
    // The size is written out as a number, so a layout change made alike in the tool and in the
    // fixture would still be noticed.
    EXPECT_EQ(folder.Read("two").size(), 80u);

    // The two far exits are the largest and smallest signed 64-bit integers, which would lose
    // digits if they passed through a double. The description mixes two-byte letters with an
    // escaped line end, and the second one holds quotes. The literal is split after \x91 because
    // the "a" that follows would otherwise be read as another hex digit.
    const std::string awkward = folder.Write("awkward.json",
        "{\"rooms\": [{\"description\": \"Ko\xC4\x8Dni\xC5\xA1i\\r\\n\xC4\x91""ak\", \"north\": 9223372036854775807,"
        " \"west\": -9223372036854775808, \"east\": 2}, {\"description\": \"\\\"end\\\"\", \"west\": 1}]}");
    ASSERT_EQ(RunRoommap({"build", awkward, "-o", folder.File("first")}).Status, 0);
    const ToolRun dump = RunRoommap({"dump", folder.File("first")});
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    EXPECT_TRUE(dump.Err.empty()) << dump.Err;
    // The dump goes straight back in through standard input, so the tool's own JSON has to be
    // complete enough to rebuild the map. Comparing the files and then the two dumps checks the
    // round trip in both directions.
    const ToolRun fromStdin = RunRoommap({"build", "-", "-o", folder.File("second")}, dump.Out);
    ASSERT_EQ(fromStdin.Status, 0) << fromStdin.Err;
    EXPECT_EQ(folder.Read("second"), folder.Read("first"));
    EXPECT_EQ(RunRoommap({"dump", folder.File("second")}).Out, dump.Out);
}

TEST(RoommapBinary, DumpOfADamagedMapPrintsTheRoomsReadAndSaysWhereItEnded)
{
    TempFolder folder;
    // The header claims three rooms but only two follow, so reading ends where room 3 should
    // begin.
    const std::string map = folder.Write(
        "damaged", MapFileBytes({{.Description = "one", .East = 2}, {.Description = "two", .West = 1}}, 3));
    const ToolRun run = RunRoommap({"dump", map});
    EXPECT_EQ(run.Status, 1);
    // Even though the run fails, what it printed must be whole JSON that can be parsed again, not
    // text broken off at the damage.
    const rooms::RoomList printed = MapFromJson(run.Out);
    // The lines below follow FirstRoom and its Next, so a wrong count has to stop the test before
    // they are dereferenced.
    ASSERT_EQ(printed.RoomCount, 2);
    EXPECT_EQ(printed.FirstRoom->Room.Description, "one");
    EXPECT_EQ(printed.FirstRoom->Next->Room.Description, "two");
    // The dump keeps the count the file claimed beside the rooms actually read, so the
    // disagreement is not lost.
    EXPECT_NE(run.Out.find("\"header\": 3"), std::string::npos) << run.Out;
    ExpectOneErrorLine(run, "room 3 ends early in its description length (the header says 3 rooms; 2 were read)");
    EXPECT_NE(run.Err.find(map), std::string::npos) << run.Err;
}

TEST(RoommapBinary, CheckFailsOnErrorsAndPassesWithWarningsOnly)
{
    TempFolder folder;
    // Room 1's north exit names room 5 in a map of two. The summary is still worked out from the
    // exits that do lead somewhere: east from room 1 reaches room 2, the last one, in one step.
    const std::string broken = folder.Write(
        "broken", MapFileBytes({{.Description = "a", .North = 5, .East = 2}, {.Description = "b", .West = 1}}, 2));
    const ToolRun failing = RunRoommap({"check", broken});
    EXPECT_EQ(failing.Status, 1);
    EXPECT_EQ(failing.Out, "error: room 1 north: exit 5 names no room (the map has 2 rooms)\n"
                           "summary: the shortest walk from room 1 to the final room takes 1 step; 1 dead end\n");

    // Each exit names a real room, though room 3 has no way back. That is no error, so the status
    // is 0 and the summary is all that standard output holds.
    const std::string odd = folder.Write("odd",
        MapFileBytes(
            {{.Description = "a", .South = 3, .East = 2}, {.Description = "b", .West = 1}, {.Description = "c"}}, 3));
    const ToolRun passing = RunRoommap({"check", odd});
    EXPECT_EQ(passing.Status, 0) << passing.Out;
    EXPECT_EQ(passing.Out, "summary: the shortest walk from room 1 to the final room takes 1 step; 1 dead end\n");
}

TEST(RoommapBinary, SolvedWalkPipedIntoTheTerminalPlayerWins)
{
    TempFolder folder;
    // Room 4 is the goal. South to room 2 and then east reaches it in two moves, while east from
    // room 1 leads only to room 3, whose one exit goes back.
    const std::string map = folder.Write("map",
        MapFileBytes({{.Description = "a", .South = 2, .East = 3}, {.Description = "b", .North = 1, .East = 4},
            {.Description = "c", .West = 1}, {.Description = "out"}}));
    folder.Write("Controls.txt", "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n");
    const ToolRun solved = RunRoommap({"solve", map});
    ASSERT_EQ(solved.Status, 0) << solved.Err;
    EXPECT_EQ(solved.Out, "GO SOUTH\nGO EAST\n");
    const std::string played = folder.File("played");
    // The player runs with the temporary folder as its working folder, where Controls.txt was
    // written. Its input is the solved walk and one more line, "n", left for whatever it asks
    // after the win.
    ASSERT_EQ(test_support::RunChild({.Arguments = {QUORRIN_TTY, map}, .Folder = folder.File(""),
                  .In = {folder.Write("walk", solved.Out + "n\n")}, .Out = {played}, .Err = {folder.File("err")},
                  .Set = {"LC_ALL=C.UTF-8"}}),
        0);
    const std::string transcript = folder.Read("played");
    const std::string won = "YOU DID IT!!!\nYou have found the exit!\n";
    // Takes the last place the winning text occurs. After it only newlines may follow, so the game
    // must end there and not go on with another prompt or message.
    const std::size_t at = transcript.rfind(won);
    ASSERT_NE(at, std::string::npos) << transcript;
    EXPECT_EQ(transcript.find_first_not_of('\n', at + won.size()), std::string::npos) << transcript;
}

TEST(RoommapBinary, WalkthroughsRecordedByTheTerminalPlayerReplay)
{
    TempFolder folder;
    const std::vector<test_support::RoomSpec> rooms = {{.Description = "a", .East = 2}, {.Description = "b", .West = 1, .East = 3}, {"out"}};
    const std::string map = folder.Write("map", MapFileBytes(rooms));
    folder.Write("Controls.txt", "HELP\r\nQUIT\r\nLOOK\r\nGO\r\nWEST\r\nEAST\r\nNORTH\r\nSOUTH\r\n");
    // The typed walk visits room 2, returns to room 1 and then the input simply ends. The player
    // must still leave with status 0 and a finished transcript, since the replay below counts all
    // three commands.
    ASSERT_EQ(test_support::RunChild({.Arguments = {QUORRIN_TTY, map, "--transcript", "walk.txt"},
                  .Folder = folder.File(""), .In = {folder.Write("typed", "look\ngo east\ngo west\n")},
                  .Out = {"/dev/null"}, .Err = {folder.File("err")}, .Set = {"LC_ALL=C.UTF-8"}}),
        0);
    const std::string walk = folder.File("walk.txt");
    const ToolRun passing = RunRoommap({"test", map, walk});
    EXPECT_EQ(passing.Status, 0) << passing.Err;
    EXPECT_EQ(passing.Out, "ok " + walk + " (3 commands)\n");

    // Room 2 loses its west exit. Step 1, "look", still matches because room 1 is the same. Step 2
    // enters room 2, where the recorded exits were WEST and EAST and the replay now shows only
    // EAST.
    const std::string changed = folder.Write("changed", MapFileBytes({{.Description = "a", .East = 2}, {.Description = "b", .East = 3}, {"out"}}));
    const std::string empty = folder.Write("empty.txt", "");
    // The first transcript's mismatch must not stop the run: the second is still tried and gets
    // its own line. These results go to standard output, unlike the tool's own errors.
    const ToolRun failing = RunRoommap({"test", changed, walk, empty});
    EXPECT_EQ(failing.Status, 1);
    EXPECT_EQ(failing.Out,
        "FAIL " + walk + ": step 2 \"go east\": expected \"Available exits: WEST, EAST\", got \"Available exits: EAST\"\n"
        "FAIL " + empty + ": no command to replay (no answered \"Waiting for command: \" line)\n");

    // Wrong use of the command line, here no transcript and an option that stats does not take,
    // gives status 2. A keywords file that cannot be read is a failure while working and gives
    // status 1.
    EXPECT_EQ(RunRoommap({"test", map}).Status, 2);
    EXPECT_EQ(RunRoommap({"stats", "--controls", "x", map}).Status, 2);
    const ToolRun noKeywords = RunRoommap({"test", "--controls", folder.File("missing"), map, walk});
    EXPECT_EQ(noKeywords.Status, 1);
    ExpectOneErrorLine(noKeywords, "missing");
}

// What the terminal player writes down of a session, its --transcript and its kept
// transcript alike, replays: moves undone, the quit question answered, and a win
// answered Yes as the last input.
TEST(RoommapBinary, EveryTranscriptOfTheTerminalPlayerReplays)
{
    TempFolder folder;
    const std::vector<test_support::RoomSpec> rooms = {{.Description = "a", .East = 2}, {.Description = "b", .West = 1, .East = 3}, {"out"}};
    const std::string map = folder.Write("map", MapFileBytes(rooms));
    folder.Write("Controls.txt", test_support::StandardKeywords);
    // These settings move the child's user folders into the temporary folder, so the kept
    // transcript is found under data/quorrin there and the tester's own files are not touched.
    std::vector<std::string> settings = test_support::PrivateUserFolderSettings(folder.File(""));
    settings.push_back("LC_ALL=C.UTF-8");
    // The input goes east, undoes it, tries to undo again at the start, goes east, answers n to
    // the closing question, then goes east into room 3 and answers y. That is eight lines but six
    // commands, because n and y are answers.
    ASSERT_EQ(test_support::RunChild({.Arguments = {QUORRIN_TTY, map, "--transcript", "walk.txt", "--keep-transcripts"},
                  .Folder = folder.File(""),
                  .In = {folder.Write("typed", "go east\n\\undo\n\\undo\ngo east\n\\close\nn\ngo east\ny\n")},
                  .Out = {"/dev/null"}, .Err = {folder.File("err")}, .Set = settings}),
        0) << folder.Read("err");
    const std::filesystem::directory_iterator kept(folder.File("data/quorrin/transcripts"));
    // The folder must hold at least one entry, since reading through an iterator that is already
    // at the end is undefined.
    ASSERT_NE(kept, std::filesystem::directory_iterator{});
    const std::string walk = folder.File("walk.txt");
    const ToolRun run = RunRoommap({"test", map, walk, kept->path().string()});
    EXPECT_EQ(run.Status, 0) << run.Out;
    // Both transcripts come from one session, so they must replay alike. The report follows the
    // order of the arguments.
    EXPECT_EQ(run.Out, "ok " + walk + " (6 commands)\nok " + kept->path().string() + " (6 commands)\n");
}

TEST(RoommapBinary, DotPrintsAGraph)
{
    TempFolder folder;
    const std::string map
        = folder.Write("map", MapFileBytes({{.Description = "a", .East = 2}, {.Description = "b", .West = 1}}, 2));
    const ToolRun run = RunRoommap({"dot", map});
    EXPECT_EQ(run.Status, 0);
    // The output must begin with the graph's opening line. Node names are quoted in the edge
    // because they contain a space.
    EXPECT_EQ(run.Out.rfind("digraph maze {", 0), 0u) << run.Out;
    EXPECT_NE(run.Out.find("\"room 1\" -> \"room 2\" [label=\"east\"];"), std::string::npos) << run.Out;
}

TEST(RoommapBinary, DrawWritesTheMapsPictureAsSvgOrPngWithoutADisplay)
{
    TempFolder folder;
    // Room 2's east exit names room 9, which this map does not have. Drawing still succeeds, and
    // the picture marks the exit as "9?".
    const std::string map = folder.Write("map",
        MapFileBytes({{.Description = "Predvorje", .East = 2}, {.Description = "Kapija", .West = 1, .East = 9}}, 2));
    const ToolRun svg = RunRoommap({"draw", map, folder.File("maze.svg")});
    EXPECT_EQ(svg.Status, 0) << svg.Err;
    EXPECT_TRUE(svg.Err.empty()) << svg.Err;
    const std::string picture = folder.Read("maze.svg");
    EXPECT_NE(picture.find("<svg"), std::string::npos);
    EXPECT_NE(picture.find("Predvorje"), std::string::npos);
    EXPECT_NE(picture.find("9?"), std::string::npos);

    // The ending in capitals must choose PNG just as small letters would. The first eight bytes
    // are the signature that opens every PNG file.
    const ToolRun png = RunRoommap({"draw", map, folder.File("maze.PNG")});
    EXPECT_EQ(png.Status, 0) << png.Err;
    EXPECT_EQ(folder.Read("maze.PNG").substr(0, 8), "\x89PNG\r\n\x1a\n");

    const ToolRun other = RunRoommap({"draw", map, folder.File("maze.gif")});
    EXPECT_EQ(other.Status, 1);
    ExpectOneErrorLine(other, "a picture is written as .svg or .png");
    const ToolRun unwritable = RunRoommap({"draw", map, folder.File("no/such/folder/maze.svg")});
    EXPECT_EQ(unwritable.Status, 1);
    ExpectOneErrorLine(unwritable, "no/such/folder/maze.svg");
    // A damaged map is drawn as far as it was read.
    const ToolRun damaged = RunRoommap({"draw", folder.Write("damaged", MapFileBytes({{"a"}}, 2)), folder.File("d.svg")});
    // The header promises two rooms and one is there. The run reports the damage with status 1 but
    // still leaves a picture of the room it could read.
    EXPECT_EQ(damaged.Status, 1);
    ExpectOneErrorLine(damaged, "is damaged");
    EXPECT_NE(folder.Read("d.svg").find("<svg"), std::string::npos);
}

// Many long east-west corridors, none joined to another: a picture far wider than tall.
std::string SeparateCorridors(int corridors, int length)
{
    std::vector<RoomSpec> rooms;
    for (int corridor = 0; corridor < corridors; ++corridor)
        for (int step = 0; step < length; ++step) {
            // Room numbers start at 1 and run on from corridor to corridor. With a length of 100,
            // corridor 2 at step 0 is room 201.
            const int room = corridor * length + step + 1;
            // An exit of 0 means there is none. Both ends of a corridor get one, so room 100 has
            // no way east to room 101 and the corridors stay apart.
            rooms.push_back({.Description = "", .West = step > 0 ? room - 1 : 0, .East = step + 1 < length ? room + 1 : 0});
        }
    return MapFileBytes(rooms, static_cast<std::int32_t>(rooms.size()));
}

// A PNG's width and height, from its header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& png)
{
    // Reads four bytes with the highest first, as PNG stores its numbers: 00 00 03 20 gives 800.
    // The cast to unsigned char keeps bytes of 0x80 and above from turning negative and filling
    // the upper bits. On a file that is too short, at() throws.
    const auto at = [&](std::size_t offset) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < 4; ++k)
            value = value << 8 | static_cast<unsigned char>(png.at(offset + k));
        return value;
    };
    // The width follows the 8-byte signature, the 4-byte length and the 4-byte type of the first
    // chunk, so it starts at byte 16, with the height right behind it.
    return {at(16), at(20)};
}

TEST(RoommapBinary, ManyLongCorridorsFoldIntoAPictureAViewerCanOpen)
{
    // Once these stood in one line, wider than PNG decoders take.
    TempFolder folder;
    const std::string map = folder.Write("map", SeparateCorridors(100, 100));
    // The target already holds other text, so a run that left it alone would be caught by the
    // signature check below.
    const std::string target = folder.Write("out.png", "the picture drawn yesterday");
    const ToolRun run = RunRoommap({"draw", map, target});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::string png = folder.Read("out.png");
    // Stops the test here if this is no PNG, because the size is then read from fixed places in
    // the bytes.
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto [width, height] = PngSize(png);
    // The longer side may be at most four times the shorter: 4000 by 1000 passes and 4001 by 1000
    // does not.
    EXPECT_LE(std::max(width, height), 4 * std::min(width, height)) << width << " x " << height;
}

// roommap draw run with at most limitBytes of address space.
ToolRun DrawWithin(std::uint64_t limitBytes, const std::string& map, const std::string& picture, TempFolder& folder)
{
    const pid_t child = test_support::StartChild(test_support::WithAddressSpaceLimit(
        {.Arguments = {ROOMMAP_EXECUTABLE, "draw", map, picture}, .Out = {folder.File("stdout")}, .Err = {folder.File("stderr")}},
        limitBytes));
    ToolRun run;
    // Waits for the child to end before reading its error file, which may not be complete until
    // then. Out is left empty, as standard output goes to a file that is not read back.
    run.Status = test_support::WaitForChild(child);
    run.Err = folder.Read("stderr");
    return run;
}

TEST(RoommapBinary, DrawOutOfMemoryIsAOneLineErrorThatLeavesTheOldFile)
{
    if (const std::optional<std::string> why = test_support::WhyAddressSpaceCannotBeLimited())
        GTEST_SKIP() << *why;
    constexpr std::uint64_t Limit = 120'000'000;
    TempFolder folder;
    const std::string one = folder.Write("one", MapFileBytes({{.Description = "a"}}, 1));
    // Tries a map of one room first. If even that does not fit within the limit, a failure on the
    // large map would say nothing about its size, so the test is skipped.
    if (DrawWithin(Limit, one, folder.File("one.svg"), folder).Status != 0)
        GTEST_SKIP() << "draw does not start within " << Limit << " bytes of address space here";
    std::vector<RoomSpec> rooms;
    constexpr int Rooms = 200'000;
    // Chains all the rooms together and gives each one more exit that jumps far across the map.
    // The remainder plus 1 stays between 1 and 200,000, so it names a real room: room 1 leads to
    // 8, and room 200,000 leads to 1.
    for (int room = 1; room <= Rooms; ++room)
        rooms.push_back({"Soba broj " + std::to_string(room) + ", mracna i hladna.", room > 1 ? room - 1 : 0, 0,
                         room < Rooms ? room + 1 : 0, (7 * room) % Rooms + 1});
    const std::string map = folder.Write("map", MapFileBytes(rooms, Rooms));
    for (const char* picture : {"old.svg", "old.png"}) {
        const std::string target = folder.Write(picture, "old");
        const ToolRun run = DrawWithin(Limit, map, target, folder);
        EXPECT_EQ(run.Status, 1) << picture << ": " << run.Err;
        // Other lines may come first, but the last one must be exactly this error. The newline in
        // front of it makes sure that it starts a line of its own.
        EXPECT_TRUE(run.Err.ends_with("\nroommap: Out of memory.\n") || run.Err == "roommap: Out of memory.\n")
            << picture << ": " << run.Err;
        // The target must still hold its old text, so running out of memory may not leave it
        // emptied or half written.
        EXPECT_EQ(folder.Read(picture), "old") << picture;
    }
}

TEST(RoommapBinary, DrawSavesLikeEveryOtherSaveKeepingLinksAndModeAndWritingIntoAFifo)
{
    TempFolder folder;
    const std::string map = folder.Write("map", MapFileBytes({{.Description = "Predvorje"}}, 1));
    for (const char* name : {"linked.svg", "linked.png"}) {
        const std::string target = folder.Write(name, "old");
        const std::string other = folder.File(std::string("other-") + name);
        // A second name for the same file shows how the save is done: writing a new file and
        // renaming it over the target would leave this name with the old contents.
        ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        struct stat before {};
        ASSERT_EQ(::stat(target.c_str(), &before), 0);
        const ToolRun run = RunRoommap({"draw", map, target});
        EXPECT_EQ(run.Status, 0) << run.Err;
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        // The same inode and a link count of 2 mean the existing file was written into and not
        // replaced.
        EXPECT_EQ(after.st_ino, before.st_ino) << name;
        EXPECT_EQ(after.st_nlink, 2u) << name;
        // The mask drops the file type from st_mode and keeps the permission bits, so the value
        // can be compared with the mode set above.
        EXPECT_EQ(after.st_mode & 07777, 0640u) << name;
        EXPECT_NE(folder.Read(std::string("other-") + name), "old") << name;
        EXPECT_EQ(folder.Read(std::string("other-") + name), folder.Read(name)) << name;
    }

    const std::string fifo = folder.File("pipe.svg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reading end is opened before draw runs, without blocking because there is no writer yet.
    // Without a reader, opening the FIFO for writing would wait and the run might never return.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // Nothing is read until draw has ended, so the whole picture has to fit in the pipe's own
    // buffer. One small room keeps it short enough.
    const ToolRun run = RunRoommap({"draw", map, fifo});
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::string drawn(1 << 16, '\0');
    const ssize_t got = ::read(reader, drawn.data(), drawn.size());
    ::close(reader);
    // A failed read gives -1, which would become an enormous size in the resize below.
    ASSERT_GT(got, 0);
    drawn.resize(static_cast<std::size_t>(got));
    EXPECT_NE(drawn.find("Predvorje"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(::stat(fifo.c_str(), &status), 0);
    // The name must still be a FIFO afterwards, which shows that the save did not put a regular
    // file in its place.
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// Standard output on a full disk says why, whether the output fails at its end
// or while the verb still prints.
TEST(RoommapBinary, OutputToAFullDiskSaysWhy)
{
    TempFolder folder;
    const std::string small = folder.Write("small", MapFileBytes({{"Hall"}}));
    // The 64 descriptions come to 262,144 bytes, enough to overflow an ordinary output buffer, so
    // writing fails while the dump is still printing. The small map's output can wait in the
    // buffer and fail only at the end.
    const std::string large = folder.Write("large", MapFileBytes(std::vector<RoomSpec>(64, RoomSpec{std::string(4096, 'x')})));
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"dump", small}, {"dump", large}, {"stats", "--help"}}) {
        std::vector<std::string> words{ROOMMAP_EXECUTABLE};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // Every write to /dev/full fails as if the disk had no space left.
        const int status = test_support::RunChild({.Arguments = words, .Out = {"/dev/full"}, .Err = {folder.File("err")}});
        EXPECT_EQ(status, 1) << arguments[1];
        // Comparing the whole text also rules out a second message, such as one while printing and
        // another at the end.
        EXPECT_EQ(folder.Read("err"), "roommap: cannot write the output: No space left on device\n") << arguments[1];
    }
}

TEST(RoommapBinary, BadJsonIsReportedWithItsPlaceAndTheOldMapSurvives)
{
    struct BadJson {
        std::string Text;
        std::string Part;
    };
    const std::vector<BadJson> cases{
        {"{\"rooms\": [\n  {\"east\": 2,}\n]}", "bad.json: line 2, column 14: expected a key"},
        {"{\"rooms\": [{\"description\": \"\xE4\xB8\xAD\"}]}", "bad.json: line 1, column 28: room 1 description: the character U+4E2D"},
        {"{\"rooms\": [{\"north\": true}]}", "room 1 north: expected an integer room number, found true"},
    };
    for (const BadJson& bad : cases) {
        TempFolder folder;
        const std::string oldMap = MapFileBytes({{"old"}}, 1);
        const std::string map = folder.Write("map", oldMap);
        const ToolRun run = RunRoommap({"build", folder.Write("bad.json", bad.Text), "-o", map});
        EXPECT_EQ(run.Status, 1) << bad.Text;
        ExpectOneErrorLine(run, bad.Part);
        // The target held a good map before the run, and a build that fails must leave it byte for
        // byte as it was.
        EXPECT_EQ(folder.Read("map"), oldMap);
    }
}

TEST(RoommapBinary, HelpGoesToStandardOutput)
{
    // Asking for help outweighs a missing argument: "dump" alone is a usage error, but "dump
    // --help" succeeds and writes nothing to standard error.
    const std::vector<std::vector<std::string>> helps{
        {"--help"}, {"-h"}, {"dump", "--help"}, {"build", "--help"}, {"check", "-h"}, {"dot", "--help"}};
    for (const auto& arguments : helps) {
        const ToolRun run = RunRoommap(arguments);
        EXPECT_EQ(run.Status, 0) << arguments.front();
        EXPECT_EQ(run.Out.rfind("Usage: roommap", 0), 0u) << run.Out;
        EXPECT_TRUE(run.Err.empty()) << run.Err;
    }
    EXPECT_NE(RunRoommap({"build", "--help"}).Out.find("-o, --output MAP"), std::string::npos);
}

TEST(RoommapBinary, UsageErrorsAreOneLineAndStatusTwo)
{
    struct Usage {
        std::vector<std::string> Arguments;
        std::string Part;
    };
    // The arguments are judged before any file is opened. "check a b" is refused for its count of
    // maps, with no word about whether a or b exists.
    const std::vector<Usage> cases{
        {{}, "no verb given"},
        {{"frob"}, "unknown verb \"frob\""},
        {{"dump"}, "dump takes one MAP, none was given"},
        {{"check", "a", "b"}, "check takes one MAP, not 2"},
        {{"build", "x.json"}, "build needs -o MAP"},
        {{"build", "x.json", "-o"}, "Missing value after '-o'"},
        {{"dot", "--bogus", "x"}, "dot: Unknown option 'bogus'"},
        {{"draw", "map"}, "draw takes MAP and OUT, not 1"},
    };
    for (const Usage& usage : cases) {
        const ToolRun run = RunRoommap(usage.Arguments);
        // Status 2 sets a wrong command line apart from status 1, which is for work that was tried
        // and failed.
        EXPECT_EQ(run.Status, 2) << usage.Part;
        EXPECT_TRUE(run.Out.empty()) << run.Out;
        ExpectOneErrorLine(run, usage.Part);
    }
}

TEST(RoommapBinary, FilesThatCannotBeOpenedAreOneLineAndStatusOne)
{
    TempFolder folder;
    const std::string missing = folder.File("missing");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"dump", missing}, {"check", missing}, {"dot", missing}, {"build", missing, "-o", folder.File("out")}}) {
        const ToolRun run = RunRoommap(arguments);
        EXPECT_EQ(run.Status, 1) << arguments.front();
        // The message quotes the full path and adds the system's own reason, and it reads the same
        // for each verb.
        ExpectOneErrorLine(run, "\"" + missing + "\". No such file or directory");
    }
    // The JSON is good here, so the only thing that can fail is creating the map in a folder that
    // does not exist.
    const ToolRun unwritable = RunRoommap({"build", folder.Write("ok.json", "{\"rooms\": [{}]}"), "-o", folder.File("no/such/folder/map")});
    EXPECT_EQ(unwritable.Status, 1);
    ExpectOneErrorLine(unwritable, "no/such/folder/map");
}

// A name that is not valid UTF-8 is opened and created as the same bytes.
TEST(RoommapBinary, FileNamesAreTheSystemsBytes)
{
    TempFolder folder;
    // FF and FE never occur in UTF-8, and the E8 and C3 used below each begin a sequence that is
    // not finished. Converting any of these names to text and back could change its bytes and
    // reach another file.
    const std::string json = folder.Write("maze\xFF\xFE.json", R"({"rooms": [{"east": 2}, {"west": 1}]})");
    const std::string map = folder.File("Sobe\xE8");
    const ToolRun build = RunRoommap({"build", json, "-o", map});
    ASSERT_EQ(build.Status, 0) << build.Err;
    EXPECT_EQ(
        folder.Read("Sobe\xE8"), MapFileBytes({{.Description = "", .East = 2}, {.Description = "", .West = 1}}, 2));
    EXPECT_EQ(RunRoommap({"check", map}).Status, 0);
    const ToolRun missing = RunRoommap({"dump", folder.File("no\xC3")});
    // The error must repeat the name with its bytes unchanged, without a replacement character for
    // the broken one.
    ExpectOneErrorLine(missing, folder.File("no\xC3"));
}

// Standard input is read when "-" asks for it, for every verb; a FIFO named as
// a file is refused at once instead of waiting for a writer.
TEST(RoommapBinary, ReadsStandardInputOnlyWhenAskedWithADash)
{
    const std::string bytes = MapFileBytes({{.Description = "hall", .East = 2}, {.Description = "out", .West = 1}}, 2);
    const ToolRun dump = RunRoommap({"dump", "-"}, bytes);
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    EXPECT_NE(dump.Out.find("\"hall\""), std::string::npos) << dump.Out;
    EXPECT_EQ(RunRoommap({"check", "-"}, bytes).Status, 0);
    EXPECT_NE(RunRoommap({"dot", "-"}, bytes).Out.find("room 2"), std::string::npos);
    // Twenty bytes end inside the map, so it is damaged. Having no path to name, the message
    // speaks of standard input.
    const ToolRun damaged = RunRoommap({"dump", "-"}, bytes.substr(0, 20));
    ExpectOneErrorLine(damaged, "standard input is damaged");

    TempFolder folder;
    const std::string fifo = folder.File("fifo");
    // Nothing ever opens this FIFO for writing, so a verb that simply opened it to read would hang
    // the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const char* verb : {"dump", "check", "dot", "build"}) {
        // Comparing with a std::string compares the text, where two character pointers would
        // compare addresses. build gets its -o because without it the run would end as a usage
        // error with status 2 before looking at the FIFO.
        const ToolRun run = verb == std::string("build") ? RunRoommap({verb, fifo, "-o", folder.File("out")})
                                                         : RunRoommap({verb, fifo});
        EXPECT_EQ(run.Status, 1) << verb;
        ExpectOneErrorLine(run, "\"" + fifo + "\" is not a regular file");
    }
}

} // namespace
} // namespace roommap
