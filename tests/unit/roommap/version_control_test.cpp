// roommap diff, textconv, merge and git-setup run as authors and git run them,
// and a real git merging two branches that edited one map.
#include "tests/unit/roommap/roommap_fixtures.h"

#include "tests/support/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace roommap {
namespace {

using fixtures::MapFileBytes;
using fixtures::RoomSpec;
using fixtures::RunCatching;
using fixtures::RunRoommap;
using fixtures::TempFolder;
using fixtures::ToolRun;
using test_support::ReadFile;

// Rooms are numbered from 1 by their place in the list, and exits hold these numbers. Room 4 can
// be reached through room 2 or room 3, so the maze keeps a way to its end when room 2 is deleted.
const std::vector<RoomSpec> Maze{
    {.Description = "The gate.", .South = 2, .East = 3},   {.Description = "A hall.", .North = 1, .East = 4},
    {.Description = "A well.", .West = 1, .South = 4},     {.Description = "A chapel.", .North = 3, .West = 2, .East = 5},
    {.Description = "A stair.", .West = 4, .South = 6},    {.Description = "The way out.", .North = 5},
};

// The maze after Brisi of room 2.
const std::vector<RoomSpec> MazeWithoutTheHall{
    {.Description = "The gate.", .East = 2},     {.Description = "A well.", .West = 1, .South = 3},
    {.Description = "A chapel.", .North = 2, .East = 4}, {.Description = "A stair.", .West = 3, .South = 5},
    {.Description = "The way out.", .North = 4},
};

// room counts from 1 and must be a room of the maze: 3 changes the element at index 2, the well.
// The change is made in a copy, so Maze stays as it is for the other tests.
std::vector<RoomSpec> MazeWith(std::size_t room, const std::string& description)
{
    std::vector<RoomSpec> maze = Maze;
    maze[room - 1].Description = description;
    return maze;
}

// The header count always fits the list here. Tests that need a header at odds with the rooms call
// MapFileBytes with a count of their own.
std::string Bytes(const std::vector<RoomSpec>& rooms)
{
    return MapFileBytes(rooms, static_cast<std::int64_t>(rooms.size()));
}

// The status is 0 for equal maps, 1 for maps that differ and 2 when no comparison could be made,
// so a script can tell a difference from trouble.
TEST(RoommapDiff, ExitsAsDiffDoes)
{
    TempFolder folder;
    const std::string maze = folder.Write("maze", Bytes(Maze));
    const std::string same = folder.Write("same", Bytes(Maze));
    const std::string fewer = folder.Write("fewer", Bytes(MazeWithoutTheHall));
    const std::string empty = folder.Write("empty", Bytes({}));
    // The header says 7 but only 6 rooms follow, so reading ends where the seventh should begin.
    const std::string damaged = folder.Write("damaged", MapFileBytes(Maze, 7));

    const ToolRun equal = RunRoommap({"diff", maze, same});
    EXPECT_EQ(equal.Status, 0);
    EXPECT_EQ(equal.Out, "");
    const ToolRun fromStandardInput = RunRoommap({"diff", maze, "-"}, Bytes(Maze));
    EXPECT_EQ(fromStandardInput.Status, 0) << fromStandardInput.Err;

    const ToolRun differ = RunRoommap({"diff", maze, fewer});
    EXPECT_EQ(differ.Status, 1) << differ.Err;
    // The gate's lost south exit, the chapel's lost west exit and the new numbers of the later
    // rooms all follow from the deletion, so they are not counted as changes of their own.
    EXPECT_EQ(differ.Out, "delete room 2\nsummary: 1 change, the fewest of any explanation\n");
    const ToolRun emptied = RunRoommap({"diff", maze, empty});
    EXPECT_EQ(emptied.Status, 1);
    EXPECT_TRUE(emptied.Out.starts_with("delete room 1\ndelete room 2\n")) << emptied.Out;
    // An empty map is a valid side of the comparison: each room of the other file is then an
    // addition.
    const ToolRun filled = RunRoommap({"diff", empty, fewer});
    EXPECT_EQ(filled.Status, 1);
    EXPECT_TRUE(filled.Out.starts_with("add room 1 (new 1): \"The gate.\", north 0, west 0, south 0, east 2\n"))
        << filled.Out;

    const ToolRun broken = RunRoommap({"diff", maze, damaged});
    EXPECT_EQ(broken.Status, 2);
    EXPECT_EQ(broken.Out, "");
    EXPECT_EQ(broken.Err, "roommap: \"" + damaged + "\" is damaged: room 7 ends early in its description length "
                          "(the header says 7 rooms; 6 were read)\n");
    // A file that is not there ends in 2, just like a damaged one.
    EXPECT_EQ(RunRoommap({"diff", maze, folder.File("missing")}).Status, 2);
    // Standard input can be read through only once, so it cannot stand for both sides.
    const ToolRun twice = RunRoommap({"diff", "-", "-"});
    EXPECT_EQ(twice.Status, 2);
    EXPECT_EQ(twice.Err, "roommap: diff reads one file at most from standard input (\"-\")\n");
}

TEST(RoommapDiff, TellsWhatDiffersInTheFilesBesideTheRoomsAndPrintsJson)
{
    TempFolder folder;
    const std::string maze = folder.Write("maze", Bytes(Maze));
    // The rooms are the same, so the whole output is the one line about the 100 extra bytes.
    const std::string padded = folder.Write("padded", Bytes(Maze) + std::string(100, 'x'));
    // 2 to the power 32 plus 6 is 4294967302, whose lower 32 bits are 6, the true count. A
    // comparison in 32 bits would call the headers equal. The 1 must be 64 bits wide for the shift
    // to be valid.
    const std::string bigHeader = folder.Write("header", MapFileBytes(Maze, (std::int64_t{1} << 32) + 6));
    EXPECT_EQ(RunRoommap({"diff", maze, padded}).Out, "bytes after the rooms: 0 \u2192 100\n");
    EXPECT_EQ(RunRoommap({"diff", bigHeader, maze}).Out, "header: 4294967302 \u2192 6\n");
    EXPECT_EQ(RunRoommap({"diff", bigHeader, maze}).Status, 1);

    // Four changes from Maze: the hall is deleted, the well gets a new description, the way out
    // leads north to room 1, and a cellar is added. The quotes in the well's description also test
    // the escaping in the JSON.
    const std::string edited = folder.Write("edited", Bytes({{.Description = "The gate.", .East = 2},
        {.Description = "A \"well\".", .West = 1, .South = 3}, {.Description = "A chapel.", .North = 2, .East = 4},
        {.Description = "A stair.", .West = 3, .South = 5}, {.Description = "The way out.", .North = 1},
        {.Description = "A cellar.", .North = 3}}));
    const ToolRun json = RunRoommap({"diff", "--json", maze, edited});
    EXPECT_EQ(json.Status, 1);
    // Exits are given in the old file's numbers. The cellar's north is 3 in the new file, which is
    // the chapel, room 4 in the old one, so the JSON says 4. The cellar itself gets 7, the first
    // number after the 6 old rooms. The text is compared whole, so the order of keys and the
    // layout count too.
    EXPECT_EQ(json.Out, R"({
  "equal": false,
  "derived": true,
  "changes": 4,
  "fewest_possible": 4,
  "another_as_few": false,
  "old_rooms": 6,
  "new_rooms": 6,
  "deleted": [2],
  "changed": [
    {"room": 3, "new_room": 2, "description": {"old": "A well.", "new": "A \"well\"."}},
    {"room": 6, "new_room": 5, "north": {"old": 5, "new": 1}}
  ],
  "added": [
    {"room": 7, "new_room": 6, "description": "A cellar.", "north": 4, "west": 0, "south": 0, "east": 0}
  ]
}
)");
    // Unlike "-", one named file may be given for both sides.
    EXPECT_TRUE(RunRoommap({"diff", "--json", maze, maze}).Out.starts_with("{\n  \"equal\": true,\n"));
}

TEST(RoommapDiff, SaysWhenNewIsNotDerivedAndComparesRoomByRoom)
{
    TempFolder folder;
    const std::string maze = folder.Write("maze", Bytes(Maze));
    // Neither description occurs in Maze, so nothing ties these two rooms to the old ones.
    const std::string stranger = folder.Write("stranger", Bytes({{.Description = "x", .West = 2}, {.Description = "y", .East = 1}}));
    const ToolRun text = RunRoommap({"diff", maze, stranger});
    EXPECT_EQ(text.Status, 1);
    EXPECT_TRUE(text.Out.starts_with("note: \"" + stranger + "\" does not look derived from \"" + maze + "\""))
        << text.Out;
    // The line break in front makes sure that the text begins a line of its own.
    EXPECT_NE(text.Out.find("\nroom 1: \"The gate.\", north 0, west 0, south 2, east 3 \u2192 \"x\", north 0, west 2, "
                            "south 0, east 0\n"),
              std::string::npos)
        << text.Out;
    // Rooms 1 and 2 are changed and rooms 3 to 6 have no partner, which makes 2 + 4 = 6.
    EXPECT_TRUE(text.Out.ends_with("\nsummary: 6 changes, room by room\n")) << text.Out;

    const ToolRun json = RunRoommap({"diff", "--json", maze, stranger});
    EXPECT_EQ(json.Status, 1);
    EXPECT_NE(json.Out.find("\"derived\": false,"), std::string::npos) << json.Out;
    EXPECT_NE(json.Out.find("\"deleted\": [3, 4, 5, 6]"), std::string::npos) << json.Out;
}

TEST(RoommapTextconv, PrintsARoomALineNoLineForNoRoomsAndADamagedMapAsFarAsItGoes)
{
    TempFolder folder;
    // The three zero bytes are too few for the length of a seventh description, so the damage is
    // reported there and not as bytes after the rooms.
    const ToolRun run = RunRoommap({"textconv", folder.Write("damaged", MapFileBytes(Maze, 7) + std::string(3, '\0'))});
    // The status is 0 even for a damaged map, because git gives up on the whole diff when its
    // textconv program fails.
    EXPECT_EQ(run.Status, 0) << run.Err;
    // An exit is shown by the description of the room it leads to, not by its number. Lines
    // therefore stay the same when a deletion only renumbers rooms.
    EXPECT_EQ(run.Out, "\"The gate.\" | south: \"A hall.\" | east: \"A well.\"\n"
                       "\"A hall.\" | north: \"The gate.\" | east: \"A chapel.\"\n"
                       "\"A well.\" | west: \"The gate.\" | south: \"A chapel.\"\n"
                       "\"A chapel.\" | north: \"A well.\" | west: \"A hall.\" | east: \"A stair.\"\n"
                       "\"A stair.\" | west: \"A chapel.\" | south: \"The way out.\"\n"
                       "\"The way out.\" | north: \"A stair.\"\n"
                       "# damaged: room 7 ends early in its description length (the header says 7 rooms; 6 were read)\n");
    const ToolRun empty = RunRoommap({"textconv", folder.Write("empty", Bytes({}))});
    EXPECT_EQ(empty.Status, 0);
    EXPECT_EQ(empty.Out, "");
}

// The status is 0 for a clean merge, 1 when conflicts were settled with ours, and 2 when nothing
// was merged. Without -o the result replaces OURS, so the test reads that file again after each
// such run.
TEST(RoommapMerge, WritesOursOrOutAndListsConflicts)
{
    TempFolder folder;
    const std::string base = folder.Write("base", Bytes(Maze));
    const std::string ours = folder.Write("ours", Bytes(MazeWith(3, "A dry well.")));
    const std::string theirs = folder.Write("theirs", Bytes(MazeWithoutTheHall));

    const ToolRun toOut = RunRoommap({"merge", base, ours, theirs, "-o", folder.File("out")});
    EXPECT_EQ(toOut.Status, 0) << toOut.Err;
    std::vector<RoomSpec> merged = MazeWithoutTheHall;
    // Ours described room 3, the well, and theirs deleted room 2. In the merged map the well has
    // moved up to room 2, which is index 1.
    merged[1].Description = "A dry well.";
    EXPECT_EQ(folder.Read("out"), Bytes(merged));
    // With -o the result goes to the other file, and OURS must keep its old bytes.
    EXPECT_EQ(folder.Read("ours"), Bytes(MazeWith(3, "A dry well.")));
    EXPECT_EQ(folder.Read("base"), Bytes(Maze));

    // Changes the same description as ours but to other words, so neither side can be taken
    // without losing the other.
    const std::string rival = folder.Write("rival", Bytes(MazeWith(3, "A wet well.")));
    const ToolRun conflicted = RunRoommap({"merge", base, ours, rival});
    EXPECT_EQ(conflicted.Status, 1);
    EXPECT_EQ(conflicted.Err,
              "roommap: conflict: room 3 (ours 3) description: ours \"A dry well.\", theirs \"A wet well.\"; ours kept\n");
    // The only difference was settled with ours, so the result written back equals what was there.
    EXPECT_EQ(folder.Read("ours"), Bytes(MazeWith(3, "A dry well.")));

    // OURS is the merge's to replace; BASE and THEIRS, by any name, are only read.
    std::filesystem::create_hard_link(base, folder.File("base again"));
    // The hard link is the same file as base under another name, which a comparison of paths would
    // miss.
    for (const std::string& input : {theirs, folder.File("base again")}) {
        const std::string before = ReadFile(input);
        const ToolRun refused = RunRoommap({"merge", base, ours, theirs, "-o", input});
        EXPECT_EQ(refused.Status, 2);
        EXPECT_NE(refused.Err.find("It is also the input"), std::string::npos) << refused.Err;
        EXPECT_EQ(ReadFile(input), before);
    }

    // A side that has nothing of BASE left is merged room by room, and said to be so.
    const std::string stranger = folder.Write("stranger", Bytes({{.Description = "x", .West = 2}, {.Description = "y", .East = 1}}));
    // Checks only the message; the status and the rooms that end up in out are left open.
    const ToolRun unrelated = RunRoommap({"merge", base, ours, stranger, "-o", folder.File("out")});
    EXPECT_NE(unrelated.Err.find("roommap: \"" + stranger + "\" does not look derived from \"" + base
                                 + "\"; its rooms are merged room by room\n"),
              std::string::npos)
        << unrelated.Err;

    const std::string damaged = folder.Write("damaged", MapFileBytes(Maze, 7));
    const ToolRun broken = RunRoommap({"merge", base, ours, damaged});
    EXPECT_EQ(broken.Status, 2);
    // OURS is where this run would have put its result, so it must be untouched after the failure.
    EXPECT_EQ(folder.Read("ours"), Bytes(MazeWith(3, "A dry well.")));
    // Standard input holds a good map here, yet it is refused as OURS, the file that a merge
    // without -o writes back to.
    EXPECT_EQ(RunRoommap({"merge", base, "-", theirs}, Bytes(Maze)).Status, 2);
}

// A git repository in a temporary folder, with ways to run git and roommap inside it and to commit
// a map. The folder serves git as working directory and as home.
class GitRepository {
public:
    GitRepository()
    {
        // The branch is named here because git's default name depends on its version and settings,
        // and the test checks out main by name. The folder already exists, as members are made
        // before the constructor's body runs.
        Git({"init", "-q", "-b", "main"});
        // Commit writes a map into this folder.
        std::filesystem::create_directory(folder_.Path() / "Fajl");
    }

    const TempFolder& Folder() const { return folder_; }

    // git in the repository, with no settings of the user's or the system's.
    ToolRun Git(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> words{"/usr/bin/git"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        const std::string home = folder_.Path().string();
        // HOME leads to the repository's folder, so git does not find the user's own settings
        // there. Since no settings name an author or committer, the variables must, or commits and
        // merges would fail.
        return RunCatching({.Arguments = words, .Folder = home,
            .Set = {"HOME=" + home, "GIT_CONFIG_NOSYSTEM=1", "GIT_AUTHOR_NAME=Author", "GIT_AUTHOR_EMAIL=a@example.org",
                    "GIT_COMMITTER_NAME=Author", "GIT_COMMITTER_EMAIL=a@example.org"}});
    }

    // Unlike RunRoommap, this runs in the repository's folder, where git-setup leaves its
    // .gitattributes.
    ToolRun Roommap(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> words{ROOMMAP_EXECUTABLE};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return RunCatching({.Arguments = words, .Folder = folder_.Path().string()});
    }

    // Puts the same map under two names, one for each pattern that git-setup writes. An ASSERT
    // that fails returns from this function only, and the test that called it goes on.
    void Commit(const std::vector<RoomSpec>& maze, const std::string& message)
    {
        folder_.Write("maze.sobe", Bytes(maze));
        // The pattern "Sobe" has no slash, so git applies it in folders below the top as well.
        folder_.Write("Fajl/Sobe", Bytes(maze));
        // Takes in everything in the folder, so the first commit also records the .gitattributes
        // that git-setup made before it.
        ASSERT_EQ(Git({"add", "-A"}).Status, 0);
        const ToolRun commit = Git({"commit", "-q", "-m", message});
        ASSERT_EQ(commit.Status, 0) << commit.Err;
    }

private:
    TempFolder folder_;
};

// First sets git up and commits the maze, then merges a deletion with a new description and a new
// room, looks at the diff of the deletion, and last makes a merge that conflicts. The steps build
// on each other, so their order matters.
TEST(RoommapGit, MergesTwoBranchesThatEditedAMapAndShowsItsRoomsInDiffs)
{
    GitRepository repository;
    const ToolRun setup = repository.Roommap({"git-setup"});
    ASSERT_EQ(setup.Status, 0) << setup.Err;
    EXPECT_EQ(repository.Folder().Read(".gitattributes"),
              "*.sobe diff=roommap merge=roommap\nSobe diff=roommap merge=roommap\n");
    // git replaces %O, %A and %B with files holding the common ancestor, our side and the other
    // side, and takes the result from %A. This fits the order BASE, OURS, THEIRS and the writing
    // back to OURS.
    EXPECT_NE(repository.Git({"config", "merge.roommap.driver"}).Out.find("merge %O %A %B"), std::string::npos);
    // Asked again, it adds nothing twice.
    ASSERT_EQ(repository.Roommap({"git-setup"}).Status, 0);
    EXPECT_EQ(repository.Folder().Read(".gitattributes"),
              "*.sobe diff=roommap merge=roommap\nSobe diff=roommap merge=roommap\n");

    repository.Commit(Maze, "The maze");
    // Marks the common starting point; the diff below and the rival branch both go back to it.
    ASSERT_EQ(repository.Git({"tag", "start"}).Status, 0);
    ASSERT_EQ(repository.Git({"checkout", "-q", "-b", "without-the-hall"}).Status, 0);
    repository.Commit(MazeWithoutTheHall, "Without the hall");
    ASSERT_EQ(repository.Git({"checkout", "-q", "main"}).Status, 0);
    std::vector<RoomSpec> described = MazeWith(5, "A stair, worn.");
    // North is 5, the stair as numbered on this branch, where the hall still exists.
    described.push_back({.Description = "A cellar.", .North = 5});
    // With a commit on main too, the branches have parted, so git cannot just move main forward
    // and has to merge the maps.
    repository.Commit(described, "A worn stair and a cellar");

    const ToolRun merge = repository.Git({"merge", "-q", "--no-edit", "without-the-hall"});
    ASSERT_EQ(merge.Status, 0) << merge.Out << merge.Err;
    // The stair was room 5 and is room 4 without the hall, hence index 3. The cellar's exit into
    // it must follow, so its north turns from 5 to 4.
    std::vector<RoomSpec> both = MazeWithoutTheHall;
    both[3].Description = "A stair, worn.";
    both.push_back({.Description = "A cellar.", .North = 4});
    EXPECT_EQ(repository.Folder().Read("maze.sobe"), Bytes(both));
    EXPECT_EQ(repository.Folder().Read("Fajl/Sobe"), Bytes(both));

    // The deletion shows as the room's own line and the lines of the rooms that led into it.
    const ToolRun diff = repository.Git({"diff", "start", "without-the-hall", "--", "maze.sobe"});
    ASSERT_EQ(diff.Status, 0) << diff.Err;
    // git speaks of binary files when it has no text to show for them, so the word's absence shows
    // that textconv was used.
    EXPECT_EQ(diff.Out.find("Binary"), std::string::npos) << diff.Out;
    std::vector<std::string> changed;
    std::istringstream lines(diff.Out);
    // Keeps removed and added lines but not the "---" and "+++" lines that name the files. A
    // room's line begins with a quote, so it is not mistaken for one of those.
    for (std::string line; std::getline(lines, line);)
        if ((line.starts_with('-') || line.starts_with('+')) && !line.starts_with("---") && !line.starts_with("+++"))
            changed.push_back(line);
    // The gate loses its south exit, the hall goes and the chapel loses its west exit. The well,
    // the stair and the way out have new numbers but unchanged lines, so they are not listed.
    EXPECT_EQ(changed, (std::vector<std::string>{
        "-\"The gate.\" | south: \"A hall.\" | east: \"A well.\"",
        "-\"A hall.\" | north: \"The gate.\" | east: \"A chapel.\"",
        "+\"The gate.\" | east: \"A well.\"",
        "-\"A chapel.\" | north: \"A well.\" | west: \"A hall.\" | east: \"A stair.\"",
        "+\"A chapel.\" | north: \"A well.\" | east: \"A stair.\"",
    })) << diff.Out;

    // Both branches change one description: git leaves the file unmerged, with ours in it.
    ASSERT_EQ(repository.Git({"checkout", "-q", "-b", "rival", "start"}).Status, 0);
    // This branch starts from the tag, so it knows nothing of the merge on main and changes only
    // the first description.
    repository.Commit(MazeWith(1, "The rival gate."), "A rival gate");
    ASSERT_EQ(repository.Git({"checkout", "-q", "main"}).Status, 0);
    // Index 0 is room 1, the room that the rival branch describes differently.
    both[0].Description = "Our gate.";
    repository.Commit(both, "Our gate");
    const ToolRun conflicted = repository.Git({"merge", "-q", "--no-edit", "rival"});
    EXPECT_NE(conflicted.Status, 0);
    // The driver's message may come out on either stream of git, so both are searched.
    EXPECT_NE((conflicted.Out + conflicted.Err).find("roommap: conflict: room 1 (ours 1) description"), std::string::npos)
        << conflicted.Out << conflicted.Err;
    // The rival changed only the description in conflict, so with ours kept the file is exactly
    // main's map.
    EXPECT_EQ(repository.Folder().Read("maze.sobe"), Bytes(both));
    // "UU" is git's mark for a file that both sides changed and that is still unmerged, so the
    // conflict is not committed unnoticed even though the file holds a whole map.
    EXPECT_NE(repository.Git({"status", "--porcelain"}).Out.find("UU maze.sobe"), std::string::npos);
}

} // namespace
} // namespace roommap
